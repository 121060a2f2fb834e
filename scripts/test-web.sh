#!/usr/bin/env bash
# The browser build's tests: builds it (scripts/build-web.sh, installing what is missing),
# then plays it in Debian's headless Chromium through playwright-core (npm) on 127.0.0.1.
# Expects the native build in ./build for the byte-for-byte record comparison.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(chromium)
command -v npm >/dev/null || packages+=(npm)  # not over an npm that came with another Node.js
scripts/install-missing.sh "${packages[@]}"
# The driver only: playwright-core never downloads a browser; Debian's Chromium is used.
if [ ! -d web/test/node_modules/playwright-core ]; then
  (cd web/test && npm ci --no-audit --no-fund --loglevel=error)
fi

scripts/build-web.sh --no-serve
echo "== tests (browser build in headless Chromium)"
node --test web/test/game.test.mjs
