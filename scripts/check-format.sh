#!/usr/bin/env bash
# Checks that every C and C++ file of the tree is formatted as .clang-format
# says: prints each place that differs and exits 1. clang-format -i FILE
# mends a file.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' '*.c' |
  while read -r f; do [ -f "$f" ] && echo "$f"; done)
if ! clang-format --dry-run --Werror "${files[@]}" 2>"${TMPDIR:-/tmp}/format.$$"; then
  grep -E '^[^ ].*: (error|warning):' "${TMPDIR:-/tmp}/format.$$" | cut -d: -f1 | sort | uniq -c |
    awk '{ printf "format: %s: %d place(s) differ (clang-format -i %s)\n", $2, $1, $2 }'
  rm -f "${TMPDIR:-/tmp}/format.$$"
  exit 1
fi
rm -f "${TMPDIR:-/tmp}/format.$$"
echo "format: ${#files[@]} files as .clang-format says"
