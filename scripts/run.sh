#!/usr/bin/env bash
# Installs what is missing, builds, prepares the program directory and starts
# hoardix in a window there. "scripts/run.sh arrange" starts arrange instead.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-hoardix}"
case "$program" in hoardix|arrange) ;; *) echo "usage: $0 [hoardix|arrange]" >&2; exit 2 ;; esac

"$here/scripts/deps.sh"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build" -j "$(nproc)" --target hoardix arrange

# The user's program directory, filled from the shipped files; a file the
# user already has is never overwritten.
progdir="${HOARDIX_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/hoardix}"
mkdir -p "$progdir"
if [ -d "$here/share/progdir" ]; then
  cp -rn "$here/share/progdir/." "$progdir/"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${HOARDIX_VIDEO:-window}" = "window" ]; then
  echo "No display is there (DISPLAY is not set): $program needs a desktop window." >&2
  echo "The program directory is ready in $progdir." >&2
  exit 1
fi
cd "$progdir"
exec "$here/build/$program"
