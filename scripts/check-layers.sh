#!/usr/bin/env bash
# Checks every #include of the sources against the layer order of
# cmake/layers.txt:
#   scripts/check-layers.sh [BUILD]
# reads the table and the list of files with their libraries that the
# configured build BUILD (default build/) wrote (BUILD/layers/files.txt).
# A file may include the headers of its own library and of every library
# that its library stands on, directly or further down; a private header
# only from its own library. Anything else runs up, sideways or into the
# other program's code. The build refuses most of these already (each
# library's include folder holds only what it may see); this check also
# sees the includes of a header that only the files above it include.
#
# In a folder that both programs share, a program's own library there
# holds exactly the files named for that program. Also refused anywhere in
# the tree, tests included: an #include of a .cpp file, and a test of which
# program is being built (the variants are files of their own).
#
# Prints every include that breaks the order and exits 1; prints the count
# of includes checked and exits 0 when there is none.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
table=cmake/layers.txt
files="$build/layers/files.txt"
if [ ! -f "$files" ]; then
  echo "layers: $files is missing: configure the build first (cmake -S . -B $build)" >&2
  exit 2
fi

# The table: for each name what it stands on. sees[N] is what N's own files
# see, passes[N] what N shows to what stands on it, under[N] every library N
# stands on, directly or further down. All are lists " a b c ".
declare -A sees passes under
while read -r name folder rest; do
  passes[$name]=" $name "
  sees[$name]=" $name "
  under[$name]=" "
  for used in $rest; do
    [ "$used" = "-" ] && continue
    private=0
    if [[ "$used" == \(*\) ]]; then
      used="${used#(}"
      used="${used%)}"
      private=1
    fi
    if [ -z "${passes[$used]+set}" ]; then
      echo "layers: $table: $name stands on $used, which does not come before it"
      exit 1
    fi
    for n in ${passes[$used]}; do
      [[ "${sees[$name]}" == *" $n "* ]] || sees[$name]+="$n "
      if [ "$private" -eq 0 ] && [[ "${passes[$name]}" != *" $n "* ]]; then
        passes[$name]+="$n "
      fi
    done
    for n in "$used" ${under[$used]}; do
      [[ "${under[$name]}" == *" $n "* ]] || under[$name]+="$n "
    done
  done
done < <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$table")

# The library and kind (source, header, private) of each file of the layers.
declare -A library kind
while read -r path name what; do
  if [ -z "${sees[$name]+set}" ]; then
    echo "layers: $files names $name, which $table does not: configure the build again"
    exit 2
  fi
  library[$path]=$name
  kind[$path]=$what
done < <(grep -v '^#' "$files")

bad=0
checked=0
while IFS= read -r hit; do
  file="${hit%%:*}"
  rest="${hit#*:}"
  line="${rest%%:*}"
  [[ "${rest#*:}" =~ \"([^\"]*)\" ]] || continue
  target="${BASH_REMATCH[1]}"
  to="${library[$target]:-}"
  [ -n "$to" ] || continue
  from="${library[$file]}"
  checked=$((checked + 1))
  [ "$from" = "$to" ] && continue
  why=""
  if [ "${kind[$target]}" = private ]; then
    why="a header private to $to"
  elif [[ "${sees[$from]}" != *" $to "* ]]; then
    if [[ "${under[$to]}" == *" $from "* ]]; then
      why="runs up from $from to $to"
    elif [[ "${under[$from]}" == *" $to "* ]]; then
      why="$from stands on $to only for its own files (in parentheses in $table)"
    else
      why="runs sideways from $from to $to, which $from does not stand on"
    fi
  fi
  if [ -n "$why" ]; then
    echo "$file:$line: #include \"$target\": $why"
    bad=$((bad + 1))
  fi
done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' /dev/null "${!library[@]}")

# In a folder that both programs share, a program's own library there
# (FOLDER_hoardix, FOLDER_arrange) holds exactly the files named for it
# (hoardix_*, arrange_*): the shared library holds none of them.
for path in "${!library[@]}"; do
  folder="${path%%/*}"
  base="${path##*/}"
  for program in hoardix arrange; do
    own="${folder}_$program"
    [ -n "${sees[$own]+set}" ] || continue
    if [[ "$base" == "${program}_"* ]] && [ "${library[$path]}" != "$own" ]; then
      echo "$path: named for $program but in ${library[$path]}: list it in $own"
      bad=$((bad + 1))
    elif [[ "$base" != "${program}_"* ]] && [ "${library[$path]}" = "$own" ]; then
      echo "$path: in $own but not named for $program: name it ${program}_$base"
      bad=$((bad + 1))
    fi
  done
done

folders="$(awk '{ split($1, p, "/"); print p[1] }' <(grep -v '^#' "$files") | sort -u | tr '\n' ' ')"
# shellcheck disable=SC2086
while IFS= read -r hit; do
  echo "$hit: a .cpp file is included; link its library instead"
  bad=$((bad + 1))
done < <(grep -rnE --include='*.cpp' --include='*.h' \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*\.cpp"' $folders tests bench fuzz || true)

# shellcheck disable=SC2086
while IFS= read -r hit; do
  echo "$hit: tests which program is built; give each program's form its own file"
  bad=$((bad + 1))
done < <(grep -rnE --include='*.cpp' --include='*.h' --include='CMakeLists.txt' \
  'HOARDIX_(ARRANGE|MAIN)_PROGRAM' $folders tests bench fuzz CMakeLists.txt || true)

if [ "$bad" -ne 0 ]; then
  echo "layers: $bad problem(s) in the layer order of $table"
  exit 1
fi
echo "layers: $checked includes in the order of $table"
