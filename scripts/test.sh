#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: the check
# of the layer order of the sources (cmake/layers.txt), the check of their
# format (.clang-format), the normal build with warnings as errors,
# clang-tidy on it (.clang-tidy, findings as errors), its tests through
# ctest and then every test program whole in a random order
# (scripts/random-order.sh; HOARDIX_SHUFFLE_SEED repeats an order), its
# Debian package built and checked (and, on a CI machine as root,
# installed, tried and removed), then the same tests built with
# AddressSanitizer and UndefinedBehaviorSanitizer, then short fuzz runs.
# HOARDIX_QUICK=1 runs the checks and the normal build's tests only (the
# random order without the real-window suites); HOARDIX_FUZZ_SECONDS sets
# each fuzz run's length.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
jobs="$(nproc)"
logs="$here/build/test-logs"

scripts/deps.sh

passed=0
failed=0
# Runs ctest in a build directory and adds its counts to the tally.
run_ctest() {
  local dir="$1" log="$logs/$(basename "$1").log" status=0
  shift
  (cd "$dir" && env "$@" ctest --output-on-failure -j "$jobs") 2>&1 | tee "$log" || status=$?
  local line total bad
  line="$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -1 || true)"
  if [ -z "$line" ]; then
    echo "ctest in $dir printed no summary"
    failed=$((failed + 1))
    return
  fi
  bad="$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")"
  total="$(sed -E 's/.* tests failed out of ([0-9]+).*/\1/' <<<"$line")"
  passed=$((passed + total - bad))
  failed=$((failed + bad))
  if [ "$status" -ne 0 ] && [ "$bad" -eq 0 ]; then failed=$((failed + 1)); fi
}

# Runs one check and adds it to the tally.
check() {
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
  fi
}

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOARDIX_WERROR=ON >/dev/null
mkdir -p "$logs"

echo "== layers"
check bash scripts/check-layers.sh build

echo "== format"
check bash scripts/check-format.sh

echo "== normal build"
cmake --build build -j "$jobs"

echo "== tidy"
check bash scripts/check-tidy.sh build

# The kill-during-save loop runs a short round here; scripts/reliability.sh
# runs the long one.
run_ctest build HOARDIX_TEST=1 HOARDIX_KILL_COUNT=30

echo "== random order"
order=(build ${HOARDIX_SHUFFLE_SEED:-})
[ "${HOARDIX_QUICK:-0}" != "1" ] || order+=(--no-window)
check bash scripts/random-order.sh "${order[@]}"

if [ "${HOARDIX_QUICK:-0}" != "1" ]; then
  # The Debian package, built as a package is (hardened, without the test
  # switches, in build-package): lintian, hardening-check, no test switch,
  # the AppStream metadata, and, on a CI machine as root (or with
  # HOARDIX_PACKAGE_INSTALL=1), installed into this machine, tried and
  # removed again. A developer's own machine is not changed unless asked.
  echo "== package"
  install_check=()
  if [ "$(id -u)" -eq 0 ] && { [ "${CI:-}" = "true" ] || [ "${HOARDIX_PACKAGE_INSTALL:-0}" = "1" ]; }; then
    install_check=(--install)
  fi
  check scripts/package.sh "${install_check[@]}"

  echo "== sanitizer build"
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DHOARDIX_SANITIZE=ON -DHOARDIX_BENCH=OFF \
    -DHOARDIX_WERROR=ON >/dev/null
  cmake --build build-asan -j "$jobs"
  run_ctest build-asan ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

  if [ -x scripts/fuzz.sh ]; then
    echo "== fuzz runs"
    check scripts/fuzz.sh "${HOARDIX_FUZZ_SECONDS:-20}"
  fi
fi

echo "tests: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
