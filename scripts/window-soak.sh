#!/usr/bin/env bash
# Runs the real-window tests (ctest's label real-window: every suite whose
# name begins with Window or RealWindow, each test under its own virtual X
# server) again and again, and stops at the first run that fails.
#   scripts/window-soak.sh              50 runs
#   scripts/window-soak.sh 200          200 runs
#   scripts/window-soak.sh --load 50    50 runs on a loaded machine: every
#                                       core but three busy (stress-ng), a
#                                       parallel build going on over and
#                                       over, and three more X servers
# HOARDIX_SOAK_BUILD names the build directory (default build). Ends with one
# line of figures; exits non-zero when a run failed.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${HOARDIX_SOAK_BUILD:-$here/build}"
load=0
if [ "${1:-}" = "--load" ]; then
  load=1
  shift
fi
runs="${1:-50}"
if ! [[ "$runs" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/window-soak.sh [--load] [RUNS]" >&2
  exit 2
fi

bash "$here/scripts/deps.sh"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j 8 >"$build/window-soak-build.log" 2>&1 || {
  tail -n 40 "$build/window-soak-build.log"
  echo "window soak: build failed"
  exit 1
}

# What this script starts for the load, ended by its own process ids.
started=()
stop_load() {
  for pid in "${started[@]}"; do
    kill -- "-$pid" 2>/dev/null || kill "$pid" 2>/dev/null || true
  done
  for pid in "${started[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
}
trap stop_load EXIT
trap "exit 1" INT TERM

what="an idle machine"
if [ "$load" -eq 1 ]; then
  cores="$(nproc)"
  busy=$((cores > 4 ? cores - 3 : 1))
  setsid stress-ng --cpu "$busy" --timeout 0 >/dev/null 2>&1 &
  started+=($!)
  # The build goes on in a directory of its own, over and over.
  setsid bash -c "while :; do cmake -S '$here' -B '$build-load' -DHOARDIX_BENCH=OFF >/dev/null \
    && cmake --build '$build-load' -j 8 --clean-first >/dev/null 2>&1; done" &
  started+=($!)
  for _ in 1 2 3; do
    setsid Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    started+=($!)
  done
  what="stress-ng on $busy of $cores cores, a parallel build (-j 8) over and over, 3 more X servers"
fi

export HOARDIX_TEST=1
passed=0
tests=0
start=$(date +%s)
for ((run = 1; run <= runs; run++)); do
  log="$build/window-soak-run.log"
  if ! ctest --test-dir "$build" -L real-window --output-on-failure >"$log" 2>&1; then
    grep -E 'Failed|Failure|Timeout|\*\*\*' "$log" | head -n 40 || true
    echo "window soak: run $run failed after $passed runs passed in a row; its log: $log"
    echo "window soak: $passed of $runs runs passed on $what"
    exit 1
  fi
  tests=$(grep -oE 'tests failed out of [0-9]+' "$log" | grep -oE '[0-9]+$' || echo 0)
  passed=$run
  echo "run $run: $tests tests passed ($(($(date +%s) - start)) s so far)"
done
echo "window soak: $passed of $runs runs of $tests tests passed in a row on $what, in $(($(date +%s) - start)) s"
