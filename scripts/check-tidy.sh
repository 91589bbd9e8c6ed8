#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy on every source of a
# configured build (its compile_commands.json):
#   scripts/check-tidy.sh [BUILD]
# BUILD defaults to build/. Every finding is an error: prints them and exits
# 1 when there is one.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
[ -f "$build/compile_commands.json" ] ||
  { echo "tidy: $build/compile_commands.json is missing: configure the build first" >&2; exit 2; }
folders="platform|collection|scroll|shell|viewedit|search|print|utils|arrange|spreadsheet|tests|bench|fuzz"
log="$build/tidy.log"
# The build's flags are gcc's; clang-tidy is told to pass over the ones it
# does not know.
status=0
run-clang-tidy -p "$build" -j "$(nproc)" -quiet -extra-arg=-Wno-unknown-warning-option "^$here/($folders)/" >"$log" 2>&1 || status=$?
findings="$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^/.*: (warning|error):' | sort -u || true)"
if [ "$status" -ne 0 ] || [ -n "$findings" ]; then
  if [ -n "$findings" ]; then echo "$findings"; else tail -n 30 "$log"; fi
  echo "tidy: $(grep -c . <<<"$findings" || true) finding(s) (all of it in $log)"
  exit 1
fi
echo "tidy: $(grep -c '"file"' "$build/compile_commands.json") files, no finding"
