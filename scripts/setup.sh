#!/usr/bin/env bash
# Installs the Debian packages the build needs (only the missing ones) and builds with CMake.
# Usage: scripts/setup.sh BUILD_DIR [extra cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake pkg-config
  libsdl2-dev libgles-dev libegl-dev
  libbullet-dev libglm-dev nlohmann-json3-dev libsqlite3-dev
  libstb-dev fonts-dejavu-core libtweeny-dev libcairo2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
)

scripts/install-missing.sh "${packages[@]}"

build_dir="${1:-build}"
shift || true
mkdir -p "$build_dir"
log="$build_dir/build.log"
if ! { cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" &&
       cmake --build "$build_dir" -j "$(nproc 2>/dev/null || echo 2)"; } >"$log" 2>&1; then
  grep -E -A3 'error|Error' "$log" | head -n 60 || tail -n 60 "$log"
  echo "Build failed; full log in $log" >&2
  exit 1
fi
echo "Built in $build_dir"
