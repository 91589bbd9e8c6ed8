#!/usr/bin/env bash
# Runs every test program of a build whole, its tests in a random order:
#   scripts/random-order.sh [BUILD] [SEED] [--no-window]
# BUILD defaults to build/, SEED to a random one, which is printed: the same
# seed gives the same order again (HOARDIX_SHUFFLE_SEED=SEED in the test
# command). ctest runs each test in a process of its own, so a test that
# leans on what an earlier one left in the globals passes there; here the
# tests of a program share one process, in an order that changes. The tests
# of the real window (every suite whose name begins with Window or
# RealWindow: the filter the build wrote, BUILD/tests/real-window-suites.txt)
# run afterwards, one program at a time and told so, as ctest runs them;
# --no-window leaves them out.
# Exits 1 when a program fails, naming it with its log.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build"
seed=""
window=1
for a in "$@"; do
  case "$a" in
    --no-window) window=0 ;;
    [0-9]*) seed="$a" ;;
    *) build="$(cd "$a" && pwd)" ;;
  esac
done
[ -n "$seed" ] || seed=$(((RANDOM * 32768 + RANDOM) % 99999 + 1))
logs="$build/test-logs/random-order"
rm -rf "$logs"
mkdir -p "$logs"
programs=()
for p in "$build"/tests/test_*; do
  [ -x "$p" ] && [ -f "$p" ] && programs+=("$p")
done
[ ${#programs[@]} -gt 0 ] || { echo "random order: no test programs in $build/tests" >&2; exit 1; }
echo "random order: seed $seed, ${#programs[@]} test programs"
window_suites="$(cat "$build/tests/real-window-suites.txt")" ||
  { echo "random order: $build is not configured (no tests/real-window-suites.txt)" >&2; exit 1; }

export HOARDIX_TEST=1 SEED="$seed" LOGS="$logs" WINDOW_SUITES="$window_suites"
# One program with one filter: "PROGRAM: N tests passed" or "PROGRAM FAILED".
run_one() {
  local program="$1" filter="$2" part="$3" name log
  name="$(basename "$program")"
  log="$LOGS/$name-$part.log"
  if "$program" --gtest_shuffle --gtest_random_seed="$SEED" --gtest_filter="$filter" \
    >"$log" 2>&1 </dev/null; then
    echo "$name ($part): $(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\{0,1\}\..*/\1/p' "$log") tests passed"
  else
    echo "$name ($part) FAILED, seed $SEED: $log"
    grep -E '^\[  FAILED  \]' "$log" | sort -u | head -n 10
    return 1
  fi
}
export -f run_one
failed=0
printf '%s\n' "${programs[@]}" |
  xargs -P "$(nproc)" -I{} bash -c 'run_one "$1" "-$WINDOW_SUITES" parallel' _ {} || failed=1
if [ "$window" -eq 1 ]; then
  for p in "${programs[@]}"; do
    if "$p" --gtest_list_tests --gtest_filter="$window_suites" | grep -q '^ '; then
      HOARDIX_TEST_ALONE=1 run_one "$p" "$window_suites" window || failed=1
    fi
  done
fi
if [ "$failed" -ne 0 ]; then
  echo "random order: failures with seed $seed (scripts/random-order.sh $build $seed repeats them)"
  exit 1
fi
echo "random order: every test program passed with seed $seed"
