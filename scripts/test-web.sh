#!/usr/bin/env bash
# The browser build's tests: builds it (scripts/build-web.sh, installing what is missing),
# then plays it in Debian's headless Chromium through playwright-core (npm) on 127.0.0.1.
# Expects the native build in ./build for the byte-for-byte record comparison.
set -euo pipefail
cd "$(dirname "$0")/.."

sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
missing=()
dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed" || missing+=(chromium)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# The driver only: playwright-core never downloads a browser; Debian's Chromium is used.
if [ ! -d web/test/node_modules/playwright-core ]; then
  (cd web/test && npm ci --no-audit --no-fund --loglevel=error)
fi

scripts/build-web.sh --no-serve
echo "== tests (browser build in headless Chromium)"
node --test web/test/game.test.mjs
