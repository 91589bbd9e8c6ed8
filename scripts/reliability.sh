#!/usr/bin/env bash
# One figures line for the reliability runs: the soak of both programs
# (scripts/soak.sh) and every fuzz target (scripts/fuzz.sh).
#   scripts/reliability.sh [SOAK_SEEDS|SOAK_SECONDSs] [FUZZ_SECONDS]
# Defaults: 20 seeds per program, 10 seconds per fuzz target. Exits non-zero
# when either run found something.
set -uo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
soak_arg="${1:-20}"
fuzz_seconds="${2:-10}"
log="$(mktemp -d)"
trap 'rm -rf "$log"' EXIT

"$here/scripts/soak.sh" "$soak_arg" >"$log/soak.txt" 2>&1
soak_status=$?
"$here/scripts/fuzz.sh" "$fuzz_seconds" >"$log/fuzz.txt" 2>&1
fuzz_status=$?
cat "$log/soak.txt" "$log/fuzz.txt"

# "soak hoardix: R runs, E events, seeds A-B, Q ended by their own exit, F findings"
read -r runs events findings seeds < <(awk '/^soak [a-z]+: / {
    r += $3; e += $5; f += $(NF-1); s = $8; sub(",", "", s) } END { print r+0, e+0, f+0, s }' \
    "$log/soak.txt")
# "fuzz_NAME: E executions, F findings, status S" (the summary repeats them)
read -r targets execs fuzz_findings < <(awk '/^== fuzz summary/ {s=1; next}
    s && /^fuzz_[a-z_]+: / { t++; x += $2; f += $4 } END { print t+0, x+0, f+0 }' "$log/fuzz.txt")
[ "$soak_status" -ne 0 ] && [ "$findings" -eq 0 ] && findings="failed"
[ "$fuzz_status" -ne 0 ] && [ "$fuzz_findings" -eq 0 ] && fuzz_findings="failed"
echo "reliability: soak $runs runs, $events events, seeds ${seeds:-none} per program, $findings findings;" \
  "fuzz $targets targets, $execs executions, $fuzz_findings findings"
[ "$soak_status" -eq 0 ] && [ "$fuzz_status" -eq 0 ]
