#!/usr/bin/env bash
# Installs what is missing, builds (the two programs and the spreadsheet
# command hoardix-sheet, with hoardix-csv beside it), prepares the program
# directory and starts hoardix in a window there. "scripts/run.sh arrange"
# starts arrange instead.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-hoardix}"
case "$program" in hoardix|arrange) ;; *) echo "usage: $0 [hoardix|arrange]" >&2; exit 2 ;; esac

# Says what is wrong and ends; nothing has been built or made.
refuse() {
  echo "$0: $1" >&2
  echo "Set HOME to your home folder, or HOARDIX_HOME to the folder to keep the program directory in." >&2
  exit 1
}

# The user's program directory, chosen before anything is built: HOARDIX_HOME
# when it is set, else "hoardix" in the user's data folder, XDG_DATA_HOME
# (only an absolute path counts, as the XDG base directory rules say) or
# ~/.local/share. Without a home folder of the user's own there is nowhere
# to make it: no folder is made elsewhere.
if [ -n "${HOARDIX_HOME:-}" ]; then
  progdir="$HOARDIX_HOME"
else
  case "${XDG_DATA_HOME:-}" in
    /*) data="$XDG_DATA_HOME" ;;
    *)
      if [ -n "${XDG_DATA_HOME:-}" ]; then
        echo "$0: XDG_DATA_HOME ($XDG_DATA_HOME) is not an absolute path and is ignored." >&2
      fi
      [ -n "${HOME+set}" ] || refuse "HOME is not set, so there is no home folder to keep the program directory in."
      case "$HOME" in
        "") refuse "HOME is empty, so there is no home folder to keep the program directory in." ;;
        /*) ;;
        *) refuse "HOME ($HOME) is not an absolute path, so it names no home folder." ;;
      esac
      [ -d "$HOME" ] || refuse "HOME ($HOME) is not a folder, so there is no home folder to keep the program directory in."
      data="$HOME/.local/share"
      ;;
  esac
  progdir="$data/hoardix"
fi

# A second start with nothing changed goes straight to the program: the
# stamp of the last good build is newer than every file of the source tree
# (a changed, added or removed file makes a file or its folder newer) and
# than the list of installed packages. Otherwise: install what is missing,
# configure and build, and stamp again. The new stamp takes the time from
# before the checks, so a file changed while building is seen next time.
build="$here/build"
stamp="$build/.run-stamp"
changed() {
  [ -f "$stamp" ] && [ -x "$build/hoardix" ] && [ -x "$build/arrange" ] &&
    [ -x "$build/hoardix-sheet" ] && [ -x "$build/hoardix-csv" ] || return 0
  [ /var/lib/dpkg/status -nt "$stamp" ] && return 0
  [ -n "$(find "$here" \( -path "$here/.git" -o -path "$here/build*" -o -path "$here/.wt" \) -prune \
        -o -newer "$stamp" -print -quit)" ]
}
if changed; then
  mkdir -p "$build"
  touch "$stamp.new"
  "$here/scripts/deps.sh"
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j "$(nproc)" --target hoardix arrange hoardix-sheet
  mv "$stamp.new" "$stamp"
fi

# The user's program directory, filled from the shipped files; a file the
# user already has is never overwritten.
if ! mkdir -p "$progdir" 2>/dev/null || [ ! -d "$progdir" ]; then
  echo "$0: the program directory $progdir cannot be made." >&2
  exit 1
fi
if [ -d "$here/share/progdir" ] && ! cp -rn "$here/share/progdir/." "$progdir/"; then
  echo "$0: the shipped files cannot be copied into $progdir." >&2
  exit 1
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${HOARDIX_VIDEO:-window}" = "window" ]; then
  echo "No display is there (DISPLAY is not set): $program needs a desktop window." >&2
  echo "The program directory is ready in $progdir." >&2
  exit 1
fi
cd "$progdir"
exec "$build/$program"
