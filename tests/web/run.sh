#!/usr/bin/env bash
# The web page's test (a ctest test): builds the page with Emscripten into
# WEB_BUILD, then runs page.test.mjs in Debian's chromium against it and
# against the headless programs of the native build.
#
#   tests/web/run.sh WEB_BUILD HOARDIX_BIN ARRANGE_BIN
#
# Skipped (status 77) where Emscripten or chromium is not installed; bash
# scripts/deps.sh installs both.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"
web_build="$1"
export HOARDIX_BIN="$2" ARRANGE_BIN="$3"

missing=()
command -v emcc >/dev/null 2>&1 || missing+=("emcc (Debian's emscripten)")
command -v node >/dev/null 2>&1 || missing+=("node (Debian's nodejs)")
if [ -z "${HOARDIX_CHROMIUM:-}" ] && ! command -v chromium >/dev/null 2>&1 &&
  ! command -v chromium-browser >/dev/null 2>&1; then
  missing+=("chromium (Debian's chromium)")
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "SKIPPED: the web page's test needs ${missing[*]}; bash scripts/deps.sh installs them"
  exit 77
fi

# The browser driver, as the lock file pins it (never a browser of its own).
if [ ! -d "$here/node_modules/playwright-core" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --ignore-scripts)
fi

bash "$source_dir/scripts/web.sh" "$web_build"
export HOARDIX_WEB_PAGE="$(cd "$web_build/page" && pwd)" HOARDIX_SOURCE="$source_dir"
cd "$here"
exec node --test --test-reporter=spec --test-concurrency=1 page.test.mjs
