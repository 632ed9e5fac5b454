#!/usr/bin/env bash
# Tests the browser build in build-web/ (./web.sh build makes it): the WebAssembly tests under
# Node.js, then the browser test in headless Chromium (tests/web/browser_test.mjs) on the site
# build-web/site/ as ./web.sh serves it, Lighthouse included. The browser driver
# (playwright-core) and Lighthouse are installed from npm into the cache, again only when their
# lock changes.
set -euo pipefail
cd "$(dirname "$0")/.."

cache=${PAWBRIDGE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pawbridge-web}
key=$(cat tests/web/package.json tests/web/package-lock.json | md5sum | cut -c1-12)
node_dir="$cache/node-$key"
if [ ! -f "$node_dir/.installed" ]; then
  rm -rf "$node_dir"
  mkdir -p "$node_dir"
  cp tests/web/package.json tests/web/package-lock.json "$node_dir/"
  # No browser download: the test drives Debian's Chromium.
  (cd "$node_dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  touch "$node_dir/.installed"
fi
# Folders of other locks go once unused for a week (other checkouts on this machine may use them).
touch "$node_dir"
find "$cache" -mindepth 1 -maxdepth 1 -name 'node-*' ! -path "$node_dir" -mtime +7 -exec rm -rf {} +

status=0
(cd build-web && ctest --output-on-failure --timeout 300) || status=1
PB_NODE_MODULES="$node_dir/node_modules" \
  node tests/web/browser_test.mjs build-web/site assets/replays build-web || status=1
exit $status
