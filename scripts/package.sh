#!/usr/bin/env bash
# Builds the Debian package and checks it:
#   scripts/package.sh [--install]
# configures build-package/ (HOARDIX_PACKAGE_BUILD chooses another folder)
# as a package is built: without the tests, the benchmarks and the test
# switches, with the distribution's hardening flags (dpkg-buildflags with
# hardening=+all: position-independent programs, stack protector, fortify,
# read-only relocations, bind now; control-flow protection and stack clash
# protection added where this dpkg does not give them yet). It builds the
# programs, makes hoardix_VERSION_ARCH.deb there with cpack and checks it:
# lintian (no errors and no hardening tags), hardening-check on the three
# programs, no test switch in them (every HOARDIX_ variable they name is one
# of the settings in README.md, and a killing write fault does nothing), and
# the AppStream metadata with appstreamcli. With --install (as root) it then
# installs the package into this machine with apt-get, checks that
# hoardix-sheet --help (and hoardix-csv, its old name) and the manual pages
# work, that a .ZDB file is of the collection MIME type with hoardix as its
# program, and that both desktop entries
# start their program in a fresh program directory, and removes the package
# again. A package installed before is left alone: the install check is
# skipped then.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${HOARDIX_PACKAGE_BUILD:-$here/build-package}"
install=0
for a in "$@"; do
  case "$a" in
    --install) install=1 ;;
    *) echo "usage: $0 [--install]" >&2; exit 2 ;;
  esac
done

fail() { echo "package: $*" >&2; exit 1; }

echo "== package: build ($build)"
mkdir -p "$build"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { (cd "$here" && dpkg-buildflags --get "$1"); }
cflags="$(flags CPPFLAGS) $(flags CFLAGS)"
cxxflags="$(flags CPPFLAGS) $(flags CXXFLAGS)"
ldflags="$(flags LDFLAGS)"
# Newer dpkg gives these with hardening=+all (its "branch" and "stackclash"
# features); this one may not.
extra=()
case "$(dpkg --print-architecture)" in
  amd64) extra=(-fcf-protection -fstack-clash-protection) ;;
  arm64) extra=(-mbranch-protection=standard -fstack-clash-protection) ;;
esac
for f in "${extra[@]}"; do
  [[ " $cxxflags " == *" $f "* ]] || { cflags+=" $f"; cxxflags+=" $f"; }
done
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DHOARDIX_TESTS=OFF -DHOARDIX_BENCH=OFF -DHOARDIX_TEST_SWITCHES=OFF \
  -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cxxflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" >"$build/configure.log" 2>&1 ||
  { tail -n 30 "$build/configure.log"; fail "cmake could not configure $build"; }
cmake --build "$build" -j "$(nproc)" >"$build/build.log" 2>&1 ||
  { grep -E 'error|Error' "$build/build.log" | head -n 30; fail "the package build failed"; }

echo "== package: cpack"
rm -f "$build"/hoardix_*.deb
(cd "$build" && cpack -G DEB >"$build/cpack.log" 2>&1) || { tail -n 30 "$build/cpack.log"; fail "cpack failed"; }
deb="$(ls "$build"/hoardix_*.deb)"
echo "$deb"

echo "== package: lintian"
# lintian warns that it runs as root; that is all right for a check.
lintian --fail-on error --display-info "$deb" 2>&1 | grep -v 'running with root privileges' || true
lintian --fail-on error "$deb" >/dev/null 2>&1 || fail "lintian found errors"
if lintian --display-info "$deb" 2>/dev/null | grep -q 'hardening-'; then
  fail "lintian found programs built without hardening"
fi

unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
programs=(hoardix arrange hoardix-sheet)

echo "== package: hardening-check"
# Control-flow protection shows in a program as the property note "x86
# feature: IBT, SHSTK", which the linker gives a program only when every
# object it links has it. Where the C library's start files lack it (as
# Debian 12's do: no program linked there has the note), the programs are
# still compiled with -fcf-protection, and the note is not asked for; a
# program of one line built with the same flags tells which case this is.
checks=()
probe="$unpacked/probe"
echo 'int main(void) { return 0; }' >"$probe.c"
# shellcheck disable=SC2086
if cc $cflags $ldflags -o "$probe" "$probe.c" && ! readelf -n "$probe" | grep -q 'x86 feature: IBT, SHSTK'; then
  echo "(control-flow note not asked for: this system's start files do not carry it)"
  checks+=(--nocfprotection)
fi
for p in "${programs[@]}"; do
  hardening-check "${checks[@]}" "$unpacked/usr/bin/$p" || fail "$p is not hardened"
done

echo "== package: no test switches"
# The settings a user has: the first table after "## Settings" in README.md.
settings="$(awk '/^## Settings/ { s = 1; next } s && /^\|/ { t = 1; print; next } t { exit }' \
  "$here/README.md" | grep -oE 'HOARDIX_[A-Z0-9_]+' | sort -u)"
[ -n "$settings" ] || fail "README.md has no table of settings"
for p in "${programs[@]}"; do
  while read -r name; do
    [ -n "$name" ] || continue
    grep -qx "$name" <<<"$settings" || fail "$p names $name, which is no setting of README.md: a test switch?"
  done < <(strings -a "$unpacked/usr/bin/$p" | grep -oE 'HOARDIX_[A-Z0-9_]+' | sort -u)
done
# A write fault that would kill the program in a test build does nothing
# here: open the sample collection, save it and quit.
run="$unpacked/run"
cp -R "$unpacked/usr/share/hoardix/progdir" "$run"
printf 'key Space\nkey F\nkey O\nkey Enter\nkey F\nkey S\nkey Q\n' >"$run/save.txt"
status=0
(cd "$run" && HOARDIX_VIDEO=headless HOARDIX_INPUT=save.txt HOARDIX_WRITE_FAULT=kill \
  "$unpacked/usr/bin/hoardix" >"$unpacked/save.log" 2>&1) || status=$?
[ "$status" -eq 0 ] || { cat "$unpacked/save.log"; fail "hoardix ended with status $status under HOARDIX_WRITE_FAULT=kill"; }
echo "no test switch in ${programs[*]}"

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
  rm -rf "$work" "$unpacked"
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
check "hoardix-sheet --help" sh -c 'hoardix-sheet --help | grep -q "hoardix-sheet import IN.csv NAME.ZDB --type LETTER"'
check "hoardix-csv --help (the old name)" sh -c 'hoardix-csv --help | grep -q "hoardix-csv import IN.csv NAME.ZDB --type LETTER"'
# Each page by its title line and a word of its text.
for page in hoardix:HOARDIX:EXIT arrange:ARRANGE:"Type Editor" hoardix-sheet:HOARDIX-SHEET:xlsx hoardix-csv:HOARDIX-SHEET:RFC; do
  IFS=: read -r name title word <<<"$page"
  check "man $name" sh -c 'MANPAGER=cat MANWIDTH=200 man "$1" >"$4" && grep -q "^$2(1)" "$4" &&
    grep -q "$3" "$4"' check "$name" "$title" "$word" "$work/man.txt"
done
check "installed AppStream metadata" appstreamcli validate --no-net /usr/share/metainfo/org.hoardix.hoardix.metainfo.xml

# A collection file is of the shared MIME type, and hoardix its program
# (the triggers of shared-mime-info and desktop-file-utils ran).
printf 'A\r\n' >"$work/MINE.ZDB"
printf 'A\r\n' >"$work/theirs.zdb"
for f in MINE.ZDB theirs.zdb; do
  check "the MIME type of $f" sh -c 'env -u XDG_DATA_DIRS -u XDG_DATA_HOME HOME="$2" xdg-mime query filetype "$1" |
    grep -qx application/x-hoardix-collection' check "$work/$f" "$work"
done
check "the program of collection files" sh -c 'env -u XDG_DATA_DIRS -u XDG_DATA_HOME HOME="$1" xdg-mime query default application/x-hoardix-collection |
  grep -qx hoardix.desktop' check "$work"

# Each desktop entry's command, run as the desktop would with a fresh home:
# it makes the program directory and starts its program there (headless,
# with an empty script, so it ends at once with status 3).
: >"$work/empty.txt"
for entry in hoardix arrange; do
  # Started without a file, the entry's %f stands for nothing.
  exec_line="$(sed -n 's/^Exec=//p' "/usr/share/applications/$entry.desktop" | sed 's/ %[fFuU]//')"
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
