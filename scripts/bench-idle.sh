#!/usr/bin/env bash
# Measures what an idle program costs in the window: builds bench_window_idle
# and runs it under a virtual X server, printing the processor time spent per
# second of wall time over 10 s (goal: at most 0.1% of one core).
#   scripts/bench-idle.sh [SECONDS]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-10}"
build="${HOARDIX_BENCH_BUILD:-$here/build}"

"$here/scripts/deps.sh"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target bench_window_idle

cd "$(mktemp -d)"
HOARDIX_VIDEO=window xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/bench/bench_window_idle" "$seconds"
