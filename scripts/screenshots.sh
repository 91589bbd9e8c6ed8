#!/usr/bin/env bash
# Makes the screenshots of the README with the headless mode, from the
# shipped program directory. Run after a build: scripts/screenshots.sh [BUILD]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
out="$here/docs/screenshots"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

shot() { # program name script
  local program="$1" name="$2" script="$3"
  rm -rf "$work/progdir" && mkdir -p "$work/progdir"
  cp "$here/share/progdir/"* "$work/progdir/"
  # A few harmless pointer moves let the last screen finish drawing.
  printf '%s\nmove 1 1\nmove 1 1\nmove 1 1\nsnap %s\n' "$script" "$out/$name.png" > "$work/script.txt"
  (cd "$work/progdir" && HOARDIX_VIDEO=headless HOARDIX_INPUT="$work/script.txt" \
     HOARDIX_PRINTER="$work/printer.out" "$build/$program" >/dev/null 2>&1) || true
  [ -f "$out/$name.png" ] || { echo "no screenshot $name" >&2; exit 1; }
  echo "$out/$name.png"
}

# Open the sample collection: past the logo, File, Open, take COINS.
open='key Enter
key f
key Enter
move 1 1
key Enter
move 1 1'

shot hoardix main-screen "$open"
shot hoardix file-menu 'key Enter
key f
move 1 1'
shot hoardix browse "$open
key v
move 1 1
key Up
key Up
key Up"
shot hoardix search "$open
key s
move 1 1"
shot hoardix print-menu "$open
key p
move 1 1"
shot hoardix help "$open
key ?
move 1 1"
shot hoardix purchase-plot "$open
key u
move 1 1
key s
move 1 1
key p
move 1 1"
shot hoardix basic-stats "$open
key u
move 1 1
key s
move 1 1
key b
move 1 1"
shot arrange arrange-main 'key Enter
move 1 1'
