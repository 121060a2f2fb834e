#!/usr/bin/env bash
# Builds (installing what is missing) and runs the game: a window where a display exists,
# a 60-second headless demo with the autoplay bot where none does. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh build >&2
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/tower-idle "$@"
fi
echo "No display: running a 60-second headless demo with the autoplay bot (data in ./demo-data)." >&2
exec build/tower-idle --headless --autoplay --seconds 60 --data-dir demo-data "$@"
