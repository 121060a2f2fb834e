#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly + WebGL 2) from Debian packages alone, and
# serves it. SDL2, Bullet and SQLite are built once from Debian's source packages into a
# private sysroot, cached under ${XDG_CACHE_HOME:-~/.cache}/tower-idle-web and keyed by the
# package versions; the game itself goes to build-web/.
# Usage: scripts/build-web.sh [--no-serve] [--lan] [--port N]
#   --no-serve  build only
#   --lan       serve on the machine's LAN address too (for a phone on the same network)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

serve=1 lan=0 port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --no-serve) serve=0 ;;
    --lan) lan=1 ;;
    --port) port="${2:?--port needs a number}"; shift ;;
    *) echo "build-web.sh: unknown option $1 (use --no-serve, --lan, --port N)" >&2; exit 2 ;;
  esac
  shift
done

sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
packages=(emscripten cmake make pkg-config dpkg-dev python3 libglm-dev nlohmann-json3-dev libstb-dev
          libtweeny-dev fonts-dejavu-core tcl)
scripts/install-missing.sh "${packages[@]}"

version() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || apt-cache policy "$1" | awk '/Candidate/ {print $2}'; }
key="em$(version emscripten)-sdl$(version libsdl2-dev)-bullet$(version libbullet-dev)-sqlite$(version libsqlite3-dev)"
key="${key//[^A-Za-z0-9.+-]/_}"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/tower-idle-web/$key"
sysroot="$cache/sysroot"
mkdir -p "$cache"

# Debian's emscripten has a frozen library cache in /usr/share; a private tree of links to it
# with a config of our own lets emcc lock and read it without writing there.
export NODE_PATH=/usr/share/nodejs
export EM_CONFIG="$cache/emscripten-config"
if [ ! -f "$EM_CONFIG" ]; then
  rm -rf "$cache/em-cache"
  cp -as /usr/share/emscripten/cache "$cache/em-cache"
  rm -f "$cache/em-cache/cache.lock"
  sed -e "/^FROZEN_CACHE/d" /usr/share/emscripten/.emscripten > "$EM_CONFIG.new"
  printf "\nCACHE = '%s'\nFROZEN_CACHE = True\n" "$cache/em-cache" >> "$EM_CONFIG.new"
  mv "$EM_CONFIG.new" "$EM_CONFIG"
fi
export EM_CACHE="$cache/em-cache"
export PKG_CONFIG_LIBDIR="$sysroot/lib/pkgconfig:$sysroot/share/pkgconfig"
unset PKG_CONFIG_PATH

# The sysroot: the C libraries from Debian's sources, the header-only ones copied in (never
# the host's /usr/include, whose system headers are not the browser's).
if [ ! -f "$sysroot/.complete" ]; then
  rm -rf "$sysroot" "$cache/src"
  mkdir -p "$sysroot/include" "$cache/src"
  if ! (cd "$cache/src" && apt-get source -qq libsdl2 >/dev/null 2>&1); then
    echo "Enabling Debian source packages for the archive in use"
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] && grep -q '^Types:.*\bdeb\b' "$f" && ! grep -q '^Types:.*deb-src' "$f" || continue
      sed 's/^Types:.*/Types: deb-src/' "$f" | $sudo_cmd tee "/etc/apt/sources.list.d/tower-idle-src-$(basename "$f")" >/dev/null
    done
    if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
      grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $sudo_cmd tee /etc/apt/sources.list.d/tower-idle-src.list >/dev/null
    fi
    $sudo_cmd apt-get update -qq
  fi
  (cd "$cache/src" && apt-get source -qq libsdl2 bullet sqlite3 >/dev/null 2>&1)
  cp -r /usr/include/glm /usr/include/nlohmann /usr/include/stb /usr/include/tweeny* "$sysroot/include/"
  "$root/scripts/web-sysroot.sh" "$cache/src" "$sysroot"
  touch "$sysroot/.complete"
fi

echo "Building the game for the browser into build-web/"
log="build-web/build.log"
mkdir -p build-web
if ! { emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DTI_TESTS=OFF \
         -DTI_WEB_SYSROOT="$sysroot" "-DCMAKE_FIND_ROOT_PATH=$sysroot" &&
       cmake --build build-web -j "$(nproc 2>/dev/null || echo 2)"; } >"$log" 2>&1; then
  grep -E -A3 'error|Error' "$log" | head -n 60 || tail -n 60 "$log"
  echo "Web build failed; full log in $log" >&2
  exit 1
fi
wasm="build-web/web/tower-idle.wasm"
echo "Built build-web/web/ (wasm $(du -k "$wasm" | cut -f1) KiB, $(gzip -9c "$wasm" | wc -c | awk '{printf "%d", $1/1024}') KiB gzipped)"

[ "$serve" -eq 1 ] || exit 0
hosts=(127.0.0.1)
if [ "$lan" -eq 1 ]; then
  lan_address="$(hostname -I 2>/dev/null | awk '{print $1}')"
  [ -n "$lan_address" ] && hosts+=("$lan_address") || echo "No LAN address found; serving on 127.0.0.1 only" >&2
fi
exec python3 "$root/web/serve.py" --root build-web/web --port "$port" "${hosts[@]}"
