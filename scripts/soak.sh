#!/usr/bin/env bash
# The soak run, longer than the one in the test suite: both programs fed
# random input scripts, built with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-soak.
#   scripts/soak.sh          50 seeds per program
#   scripts/soak.sh 500      500 seeds per program
#   scripts/soak.sh 600s     as many seeds as fit in 600 seconds per program
# HOARDIX_SOAK_SEED (first seed, default 1) and HOARDIX_SOAK_STEPS (events per
# script, default 400) are passed on. Prints one "soak ..." figures line per
# program; a failing seed is printed with the command that replays it.
# Exits non-zero when a seed failed.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${HOARDIX_SOAK_BUILD:-$here/build-soak}"
arg="${1:-50}"
if [[ "$arg" =~ ^([0-9]+)s$ ]]; then
  export HOARDIX_SOAK_SECONDS="${BASH_REMATCH[1]}"
  export HOARDIX_SOAK_COUNT=1000000
elif [[ "$arg" =~ ^[0-9]+$ ]]; then
  export HOARDIX_SOAK_COUNT="$arg"
else
  echo "usage: scripts/soak.sh [SEEDS | SECONDSs]" >&2
  exit 2
fi

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DHOARDIX_SANITIZE=ON -DHOARDIX_BENCH=OFF >/dev/null
if ! cmake --build "$build" -j "$(nproc)" --target hoardix arrange test_soak >"$build/soak-build.log" 2>&1; then
  tail -n 40 "$build/soak-build.log"
  echo "soak: build failed"
  exit 1
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
status=0
pids=()
for program in Hoardix Arrange; do
  "$build/tests/test_soak" --gtest_filter="Soak.$program" >"$build/soak-$program.log" 2>&1 &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done
for program in Hoardix Arrange; do
  if [ "$status" -ne 0 ]; then
    grep -v '^\[\|^Running main' "$build/soak-$program.log" | grep -v '^soak ' || true
  fi
done
grep -h '^soak ' "$build/soak-Hoardix.log" "$build/soak-Arrange.log"
exit "$status"
