#!/usr/bin/env bash
# One figures line for the reliability runs: the soak of both programs
# (scripts/soak.sh), every fuzz target (scripts/fuzz.sh) and the kill loop
# (hoardix's Save, arrange's sort, arrange's Save of a new type,
# hoardix-csv's import over a collection, a run of Deletes, and Saves through
# a symbolic link and of a file with a second hard link, killed with SIGKILL
# at random moments, each followed by the next save; the test
# KillDuringSave.Loop in tests/faults, in the normal build, whose quicker
# programs spend more of their run inside the writes).
#   scripts/reliability.sh [SOAK_SEEDS|SOAK_SECONDSs] [FUZZ_SECONDS] [KILLS]
# Defaults: 20 seeds per program, 10 seconds per fuzz target, 1400 kills
# (200 of each kind).
# Exits non-zero when any run found something.
set -uo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
soak_arg="${1:-20}"
fuzz_seconds="${2:-10}"
kills="${3:-1400}"
build="$here/build"
log="$(mktemp -d)"
trap 'rm -rf "$log"' EXIT

"$here/scripts/soak.sh" "$soak_arg" >"$log/soak.txt" 2>&1
soak_status=$?
"$here/scripts/fuzz.sh" "$fuzz_seconds" >"$log/fuzz.txt" 2>&1
fuzz_status=$?
kill_status=0
if cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$log/kill-build.txt" 2>&1 &&
  cmake --build "$build" -j "$(nproc)" --target hoardix arrange hoardix-csv test_faults \
    >>"$log/kill-build.txt" 2>&1; then
  HOARDIX_KILL_COUNT="$kills" "$build/tests/test_faults" --gtest_filter=KillDuringSave.Loop \
    >"$log/kill.txt" 2>&1 || kill_status=$?
else
  tail -n 40 "$log/kill-build.txt" >"$log/kill.txt"
  kill_status=1
fi
cat "$log/soak.txt" "$log/fuzz.txt"
grep -v '^\[\|^Running main\|^Note: ' "$log/kill.txt" || true

# "soak hoardix: R runs, E events, seeds A-B, Q ended by their own exit, F findings"
read -r runs events findings seeds < <(awk '/^soak [a-z]+: / {
    r += $3; e += $5; f += $(NF-1); s = $8; sub(",", "", s) } END { print r+0, e+0, f+0, s }' \
    "$log/soak.txt")
# "fuzz_NAME: E executions, F findings, status S" (the summary repeats them)
read -r targets execs fuzz_findings < <(awk '/^== fuzz summary/ {s=1; next}
    s && /^fuzz_[a-z_]+: / { t++; x += $2; f += $4 } END { print t+0, x+0, f+0 }' "$log/fuzz.txt")
# "kills: K (...), W caught inside a write: D damaged, H half-made types, T
# temporaries left after the next save; ..."
kill_line="$(grep -h '^kills: ' "$log/kill.txt" | tail -1)"
if [ -n "$kill_line" ]; then
  kill_figures="$(sed -E 's/^kills: ([0-9]+) .*: ([0-9]+ damaged, [0-9]+ half-made types, [0-9]+ temporaries left after the next save);.*/\1 kills: \2/' <<<"$kill_line")"
else
  kill_figures="kill loop failed"
fi
[ "$soak_status" -ne 0 ] && [ "$findings" -eq 0 ] && findings="failed"
[ "$fuzz_status" -ne 0 ] && [ "$fuzz_findings" -eq 0 ] && fuzz_findings="failed"
echo "reliability: soak $runs runs, $events events, seeds ${seeds:-none} per program, $findings findings;" \
  "fuzz $targets targets, $execs executions, $fuzz_findings findings; $kill_figures"
[ "$soak_status" -eq 0 ] && [ "$fuzz_status" -eq 0 ] && [ "$kill_status" -eq 0 ]
