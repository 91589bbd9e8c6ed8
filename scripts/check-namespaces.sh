#!/usr/bin/env bash
# Checks that each program's own code defines its names inside the
# program's namespace, so that a name has one definition in each program's
# reach:
#   scripts/check-namespaces.sh [BUILD]
# reads cmake/layers.txt and the libraries built in BUILD (default build/).
# A program's own libraries are those it stands on that the other program
# does not; the libraries both stand on are shared and keep the global
# namespace. Every name a program's library defines for the linker (code
# and data, not the inline and template copies the compiler may make in
# any file) must lie in that program's namespace: hoardix's in hoardix::,
# arrange's in arrange::, and what the spreadsheet command adds to hoardix's
# in hoardix::spreadsheet::.
#
# Prints each name outside its namespace and exits 1; prints the count of
# names checked and exits 0 when there is none.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
table=cmake/layers.txt

# The namespace of each program's own code.
declare -A space=([hoardix]=hoardix [arrange]=arrange [hoardix-sheet]=hoardix::spreadsheet)

declare -A folder under
while read -r name dir rest; do
  folder[$name]="$dir"
  under[$name]=" "
  for used in $rest; do
    [ "$used" = "-" ] && continue
    used="${used#(}"
    used="${used%)}"
    for n in "$used" ${under[$used]}; do
      [[ "${under[$name]}" == *" $n "* ]] || under[$name]+="$n "
    done
  done
done < <(grep -vE '^[[:space:]]*(#|$)' "$table")

# Whose own code a library is: the first program in this order that stands
# on it while neither of the others' shares it. hoardix-sheet stands on
# hoardix's collection, which stays hoardix's.
own_of() {
  local lib="$1"
  if [[ "${under[hoardix]}" == *" $lib "* ]] && [[ "${under[arrange]}" != *" $lib "* ]]; then
    echo hoardix
  elif [[ "${under[arrange]}" == *" $lib "* ]] && [[ "${under[hoardix]}" != *" $lib "* ]]; then
    echo arrange
  elif [[ "${under[hoardix-sheet]}" == *" $lib "* ]] && [[ "${under[hoardix]}" != *" $lib "* ]] &&
    [[ "${under[arrange]}" != *" $lib "* ]]; then
    echo hoardix-sheet
  fi
}

checked=0
bad=0
for lib in "${!folder[@]}"; do
  program="$(own_of "$lib")"
  [ -n "$program" ] || continue
  archive="$build/folders/${folder[$lib]}/lib$lib.a"
  if [ ! -f "$archive" ]; then
    echo "namespaces: $archive is missing: build first (cmake --build $build)" >&2
    exit 2
  fi
  ns="${space[$program]}::"
  # Defined names of code (T), data (D, B) and read-only data (R) that the
  # linker sees from other files; names beginning with two underscores are
  # the compiler's own (the sanitizers' markers of each global, say).
  while IFS= read -r symbol; do
    checked=$((checked + 1))
    if [[ "$symbol" != "$ns"* ]]; then
      echo "namespaces: $lib ($program's own code) defines $symbol outside $ns"
      bad=$((bad + 1))
    fi
  done < <(nm -C --defined-only "$archive" 2>/dev/null | awk '$2 ~ /^[TDBR]$/ && $3 !~ /^__/ { $1 = ""; $2 = ""; sub(/^  /, ""); print }')
done

if [ "$bad" -ne 0 ]; then
  echo "namespaces: $bad name(s) outside their program's namespace"
  exit 1
fi
echo "namespaces: $checked names of the programs' own libraries in their namespaces"
