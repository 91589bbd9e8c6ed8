#!/usr/bin/env bash
# Makes the Debian package of a build and checks it:
#   scripts/package.sh [BUILD] [--install]
# builds hoardix_VERSION_ARCH.deb in BUILD (default build/) with cpack,
# checks it with lintian (no errors) and the AppStream metadata with
# appstreamcli. With --install (as root) it then installs the package into
# this machine with apt-get, checks that hoardix-csv --help and the manual
# pages work and that both desktop entries start their program in a fresh
# program directory, and removes the package again. A package installed
# before is left alone: the install check is skipped then.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build"
install=0
for a in "$@"; do
  case "$a" in
    --install) install=1 ;;
    *) build="$(cd "$a" && pwd)" ;;
  esac
done

fail() { echo "package: $*" >&2; exit 1; }

echo "== package: cpack"
rm -f "$build"/hoardix_*.deb
(cd "$build" && cpack -G DEB >"$build/cpack.log" 2>&1) || { tail -n 30 "$build/cpack.log"; fail "cpack failed"; }
deb="$(ls "$build"/hoardix_*.deb)"
echo "$deb"

echo "== package: lintian"
# lintian warns that it runs as root; that is all right for a check.
lintian --fail-on error --display-info "$deb" 2>&1 | grep -v 'running with root privileges' || true
lintian --fail-on error "$deb" >/dev/null 2>&1 || fail "lintian found errors"

echo "== package: appstreamcli"
appstreamcli validate --no-net "$here"/share/metainfo/*.metainfo.xml || fail "the AppStream metadata is not valid"

[ "$install" -eq 1 ] || exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "== package: install check skipped (needs root)"
  exit 0
fi
if dpkg-query -W -f='${Status}' hoardix 2>/dev/null | grep -q "install ok installed"; then
  echo "== package: install check skipped (a hoardix package is installed already)"
  exit 0
fi

# One install check at a time on this machine: another run's removal must
# not pull the package away under this one's checks.
exec 9>/tmp/hoardix-package-install.lock
flock 9
echo "== package: apt-get install"
export DEBIAN_FRONTEND=noninteractive
apt_opts=(-y -q --no-install-recommends -o DPkg::Lock::Timeout=300
  # Some minimal systems leave manual pages out; the check needs them.
  -o Dpkg::Options::=--path-include=/usr/share/man/man1/hoardix*
  -o Dpkg::Options::=--path-include=/usr/share/man/man1/arrange*)
work="$(mktemp -d)"
cleanup() {
  apt-get remove -y -q --purge -o DPkg::Lock::Timeout=300 hoardix >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
cp "$deb" "$work/"
chmod 755 "$work"
chmod 644 "$work"/*.deb
apt-get install "${apt_opts[@]}" "$work/$(basename "$deb")" >"$work/apt.log" 2>&1 ||
  { tail -n 30 "$work/apt.log"; fail "apt-get install failed"; }

status=0
check() { # description command...
  local what="$1"
  shift
  if "$@" >"$work/check.log" 2>&1; then
    echo "ok: $what"
  else
    echo "FAILED: $what"
    tail -n 20 "$work/check.log"
    status=1
  fi
}
check "hoardix-csv --help" sh -c 'hoardix-csv --help | grep -q "hoardix-csv import IN.csv NAME.ZDB --type LETTER"'
# Each page by its title line and a word of its text.
for page in hoardix:HOARDIX:EXIT arrange:ARRANGE:"Type Editor" hoardix-csv:HOARDIX-CSV:RFC; do
  IFS=: read -r name title word <<<"$page"
  check "man $name" sh -c 'MANPAGER=cat MANWIDTH=200 man "$1" >"$4" && grep -q "^$2(1)" "$4" &&
    grep -q "$3" "$4"' check "$name" "$title" "$word" "$work/man.txt"
done
check "installed AppStream metadata" appstreamcli validate --no-net /usr/share/metainfo/org.hoardix.hoardix.metainfo.xml

# Each desktop entry's command, run as the desktop would with a fresh home:
# it makes the program directory and starts its program there (headless,
# with an empty script, so it ends at once with status 3).
: >"$work/empty.txt"
for entry in hoardix arrange; do
  exec_line="$(sed -n 's/^Exec=//p' "/usr/share/applications/$entry.desktop")"
  home="$work/home-$entry"
  mkdir -p "$home"
  check "desktop entry $entry ($exec_line)" sh -c '
    cd /
    set +e
    env -u HOARDIX_HOME -u XDG_DATA_HOME HOME="$1" HOARDIX_VIDEO=headless HOARDIX_INPUT="$2" $3
    [ $? -eq 3 ] && [ -f "$1/.local/share/hoardix/COINS.ZDB" ] && [ -f "$1/.local/share/hoardix/MAIN.HLP" ]
  ' check "$home" "$work/empty.txt" "$exec_line"
done
exit "$status"
