#!/usr/bin/env bash
# The browser test as ctest runs it: builds the web page into BUILD/web (scripts/web, which keeps
# everything it can from the last run), installs playwright-core there, and drives Debian's
# Chromium through the page. Exits 77 (skipped) only when Emscripten or Chromium cannot start.
#   tests/web/run_browser_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
root=${1:?usage: run_browser_test.sh SOURCE_DIR BUILD_DIR}
build=${2:?usage: run_browser_test.sh SOURCE_DIR BUILD_DIR}
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

skip() {
  echo "SKIPPED: $1" >&2
  exit 77
}
command -v emcc >/dev/null 2>&1 || skip "emcc is not installed (scripts/deps installs Debian's emscripten as root)"
emcc --version >/dev/null 2>&1 || skip "emcc does not start: $(emcc --version 2>&1 | tail -n 1)"
command -v chromium >/dev/null 2>&1 || skip "chromium is not installed (scripts/deps installs it as root)"
chromium --headless --no-sandbox --version >/dev/null 2>&1 ||
  skip "chromium does not start: $(chromium --headless --no-sandbox --version 2>&1 | tail -n 1)"

"$root/scripts/web" --build-only --build-dir "$build"

# playwright-core as the lock file pins it; a browser is never downloaded (it comes from Debian).
node_dir=$build/web/node
mkdir -p "$node_dir"
if ! cmp -s "$root/tests/web/package-lock.json" "$node_dir/package-lock.json" ||
   [ ! -d "$node_dir/node_modules/playwright-core" ]; then
  cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$node_dir/"
  (cd "$node_dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
exec node "$root/tests/web/browser_test.mjs" "$build/web/page" "$build/web/test-output" "$node_dir"
