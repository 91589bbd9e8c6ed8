#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the window need,
# when any of them is missing. Runs as root or through sudo.
set -euo pipefail
packages=(build-essential cmake pkg-config clang libclang-rt-14-dev
  libsdl2-dev libx11-dev libpng-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool openbox x11-utils x11-xkb-utils imagemagick cups cups-client cups-bsd printer-driver-cups-pdf
  cups-daemon cups-filters libcups2-dev fonts-dejavu-core
  console-data hershey-fonts-data poppler-utils libcsv-dev libxlsxwriter-dev libzip-dev libexpat1-dev python3
  dpkg-dev file lintian devscripts appstream man-db stress-ng clang-format clang-tidy
  gnumeric locales libreoffice-calc-nogui
  xdg-utils libglib2.0-bin shared-mime-info desktop-file-utils libfile-mimeinfo-perl
  emscripten nodejs chromium)
missing=()
# npm comes with some builds of Node.js (which then refuse Debian's npm).
command -v npm >/dev/null 2>&1 || packages+=(npm)
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The browser driver of the web page's test, as tests/web/package-lock.json
# pins it (it drives the machine's chromium and never fetches a browser).
web_tests="$(cd "$(dirname "$0")/../tests/web" && pwd)"
if [ ! -d "$web_tests/node_modules/playwright-core" ]; then
  (cd "$web_tests" && npm ci --no-audit --no-fund --ignore-scripts)
fi
