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
  # The snapshot waits until the last screen is drawn and reads the keyboard.
  printf '%s\nsnap %s\n' "$script" "$out/$name.png" > "$work/script.txt"
  (cd "$work/progdir" && HOARDIX_VIDEO=headless HOARDIX_INPUT="$work/script.txt" \
     HOARDIX_PRINTER="$work/printer.out" "$build/$program" >/dev/null 2>&1) || true
  [ -f "$out/$name.png" ] || { echo "no screenshot $name" >&2; exit 1; }
  echo "$out/$name.png"
}

# Open the sample collection: past the logo, File, Open, take COINS.
open='key Enter
key f
key Enter
key Enter'

shot hoardix main-screen "$open"
shot hoardix file-menu 'key Enter
key f'
shot hoardix browse "$open
key v
key Up
key Up
key Up"
shot hoardix search "$open
key s"
shot hoardix print-menu "$open
key p"
shot hoardix help "$open
key ?"
shot hoardix purchase-plot "$open
key u
key s
key p"
shot hoardix basic-stats "$open
key u
key s
key b"
shot arrange arrange-main 'key Enter'
