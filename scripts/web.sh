#!/usr/bin/env bash
# Builds the web page: both programs compiled for the browser with
# Emscripten, with the pages around them, into one folder of static files,
# BUILD_DIR/page (build-web/page by default). Open BUILD_DIR/page/index.html
# from the folder, or serve the folder with any static web server.
#
#   bash scripts/web.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-web}"
# Emscripten's own tools run on the machine's Node.js and find their modules
# where Debian keeps them.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
if ! command -v emcmake >/dev/null 2>&1; then
  echo "web.sh: Emscripten (emcmake, emcc) is missing; bash scripts/deps.sh installs it" >&2
  exit 1
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  mkdir -p "$build"
  emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DHOARDIX_TESTS=OFF \
    -DHOARDIX_BENCH=OFF >"$build/configure.log" 2>&1 || {
    cat "$build/configure.log" >&2
    exit 1
  }
fi
cmake --build "$build" -j "${HOARDIX_JOBS:-4}"
echo "web.sh: the page is $build/page/index.html"
