#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: the normal
# build, then the same tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer, then short fuzz runs.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
jobs="$(nproc)"

scripts/deps.sh

echo "== normal build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

if [ "${HOARDIX_QUICK:-0}" != "1" ]; then
  echo "== sanitizer build"
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DHOARDIX_SANITIZE=ON -DHOARDIX_BENCH=OFF >/dev/null
  cmake --build build-asan -j "$jobs"
  (cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j "$jobs")

  if [ -x scripts/fuzz.sh ]; then
    echo "== fuzz runs"
    scripts/fuzz.sh "${HOARDIX_FUZZ_SECONDS:-20}"
  fi
fi
