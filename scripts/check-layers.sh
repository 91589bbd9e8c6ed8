#!/usr/bin/env bash
# Checks the layer order of the sources. Every source belongs to one library
# of one height; a file may include what stands lower, and what stands in its
# own library, but nothing higher and nothing beside it:
#
#   80  shell/ (hoardix's program)        arrange/ (arrange's program)
#   70  print/   utils/ (utils may use print's mask; print never uses utils)
#   60  search/
#   50  viewedit/
#   40  shell/help.* (the help viewer, which needs only windows)
#   35  scroll/hoardix_*  scroll/arrange_*  (each program's forms)
#   30  scroll/ (the toolkit both programs share)
#   25  collection/hoardix_*  collection/arrange_*
#   20  collection/ (what both programs share)
#   10  platform/
#
# A file named for a program (hoardix_*, arrange_*) and the folders of one
# program are that program's alone: the other program's files never include
# them, and the shared ones neither. The companion hoardix-csv
# (spreadsheet/*) stands on the collection alone: it includes only the
# collection's shared and hoardix files and the platform's file names and code page.
#
# Also refused anywhere in the tree, tests included: an #include of a .cpp
# file, and a test of which program is being built (the variants are files
# of their own).
#
# Prints every include that breaks the order and exits 1; prints the count
# of includes checked and exits 0 when there is none.
set -euo pipefail
cd "$(dirname "$0")/.."

# The library of a source path as "HEIGHT PROGRAM NAME"; nothing for a path
# outside the layers.
unit() {
  case "$1" in
    platform/*) echo "10 all platform" ;;
    collection/hoardix_*) echo "25 hoardix collection_hoardix" ;;
    collection/arrange_*) echo "25 arrange collection_arrange" ;;
    collection/*) echo "20 all collection" ;;
    scroll/hoardix_*) echo "35 hoardix scroll_hoardix" ;;
    scroll/arrange_*) echo "35 arrange scroll_arrange" ;;
    scroll/*) echo "30 all scroll" ;;
    shell/help.*) echo "40 hoardix shell_help" ;;
    viewedit/*) echo "50 hoardix viewedit" ;;
    search/*) echo "60 hoardix search" ;;
    print/*) echo "70 hoardix print" ;;
    spreadsheet/*) echo "90 csv hoardix_csv" ;;
    utils/*) echo "70 hoardix utils" ;;
    shell/*) echo "80 hoardix shell" ;;
    arrange/*) echo "80 arrange arrange" ;;
  esac
}

# Includes between two libraries of one height that are allowed.
sideways_allowed() {
  [ "$1 $2" = "utils print" ]
}

# What the companion may include.
companion_allowed() {
  case "$1" in
    platform/file_names.h | platform/test_hooks.h | platform/cp850.h) return 0 ;;
    collection/arrange_*) return 1 ;;
    collection/* | spreadsheet/*) return 0 ;;
  esac
  return 1
}

folders="platform collection scroll shell viewedit search print utils arrange spreadsheet"
bad=0
checked=0
while IFS= read -r hit; do
  file="${hit%%:*}"
  rest="${hit#*:}"
  line="${rest%%:*}"
  target="$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"${rest#*:}")"
  to="$(unit "$target")"
  [ -n "$to" ] || continue
  from="$(unit "$file")"
  read -r from_height from_program from_name <<<"$from"
  read -r to_height to_program to_name <<<"$to"
  checked=$((checked + 1))
  [ "$from_name" = "$to_name" ] && continue
  why=""
  if [ "$from_program" = csv ]; then
    companion_allowed "$target" || why="the companion hoardix-csv stands on the collection alone"
  elif [ "$to_program" != all ] && [ "$to_program" != "$from_program" ]; then
    why="$from_name ($from_program) takes $to_name, which is $to_program's alone"
  elif [ "$to_height" -gt "$from_height" ]; then
    why="runs up from $from_name to $to_name"
  elif [ "$to_height" -eq "$from_height" ] && ! sideways_allowed "$from_name" "$to_name"; then
    why="runs sideways from $from_name to $to_name"
  fi
  if [ -n "$why" ]; then
    echo "$file:$line: #include \"$target\": $why"
    bad=$((bad + 1))
  fi
done < <(grep -rnE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' $folders)

while IFS= read -r hit; do
  echo "$hit: a .cpp file is included; link its library instead"
  bad=$((bad + 1))
done < <(grep -rnE --include='*.cpp' --include='*.h' \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*\.cpp"' $folders tests bench fuzz || true)

while IFS= read -r hit; do
  echo "$hit: tests which program is built; give each program's form its own file"
  bad=$((bad + 1))
done < <(grep -rnE --include='*.cpp' --include='*.h' --include='CMakeLists.txt' \
  'HOARDIX_(ARRANGE|MAIN)_PROGRAM' $folders tests bench fuzz CMakeLists.txt || true)

if [ "$bad" -ne 0 ]; then
  echo "layers: $bad problem(s) in the layer order"
  exit 1
fi
echo "layers: $checked includes in order"
