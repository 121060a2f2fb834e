#!/usr/bin/env bash
# Builds (installing what is missing) and runs the game: a window where a display exists,
# a 60-second headless demo with the autoplay bot where none does. Extra arguments go to the game.
# ./run.sh --web [--lan] [--port N]: the browser build, served on 127.0.0.1 (and the LAN with --lan).
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--web" ]; then
  shift
  exec scripts/build-web.sh "$@"
fi
scripts/setup.sh build >&2
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/tower-idle "$@"
fi
echo "No display: running a 60-second headless demo with the autoplay bot (data in ./demo-data)." >&2
exec build/tower-idle --headless --autoplay --seconds 60 --data-dir demo-data "$@"
