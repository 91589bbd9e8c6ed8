#!/usr/bin/env bash
# Installs what is missing, builds, prepares the program directory and starts
# hoardix in a window there. "scripts/run.sh arrange" starts arrange instead.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-hoardix}"
case "$program" in hoardix|arrange) ;; *) echo "usage: $0 [hoardix|arrange]" >&2; exit 2 ;; esac

# A second start with nothing changed goes straight to the program: the
# stamp of the last good build is newer than every file of the source tree
# (a changed, added or removed file makes a file or its folder newer) and
# than the list of installed packages. Otherwise: install what is missing,
# configure and build, and stamp again. The new stamp takes the time from
# before the checks, so a file changed while building is seen next time.
build="$here/build"
stamp="$build/.run-stamp"
changed() {
  [ -f "$stamp" ] && [ -x "$build/hoardix" ] && [ -x "$build/arrange" ] || return 0
  [ /var/lib/dpkg/status -nt "$stamp" ] && return 0
  [ -n "$(find "$here" \( -path "$here/.git" -o -path "$here/build*" -o -path "$here/.wt" \) -prune \
        -o -newer "$stamp" -print -quit)" ]
}
if changed; then
  mkdir -p "$build"
  touch "$stamp.new"
  "$here/scripts/deps.sh"
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j "$(nproc)" --target hoardix arrange
  mv "$stamp.new" "$stamp"
fi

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
exec "$build/$program"
