#!/usr/bin/env bash
# Builds SDL2, Bullet and SQLite from Debian's unpacked source packages with Emscripten into
# a sysroot (include/, lib/, lib/pkgconfig/). Called by build-web.sh, once per cache key.
# Usage: scripts/web-sysroot.sh SOURCE_DIR SYSROOT
set -euo pipefail
src="$(cd "$1" && pwd)"
sysroot="$2"
jobs="$(nproc 2>/dev/null || echo 2)"
[ "$jobs" -gt 8 ] && jobs=8
mkdir -p "$sysroot/lib/pkgconfig" "$sysroot/include"
common=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$sysroot" -DBUILD_SHARED_LIBS=OFF
        -DCMAKE_FIND_ROOT_PATH="$sysroot")

echo "Sysroot: SDL2"
sdl="$(ls -d "$src"/libsdl2-*/ | head -n1)"
emcmake cmake -S "$sdl" -B "$src/build-sdl" "${common[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF >"$src/sdl.log" 2>&1
cmake --build "$src/build-sdl" -j "$jobs" >>"$src/sdl.log" 2>&1
cmake --install "$src/build-sdl" >>"$src/sdl.log" 2>&1

echo "Sysroot: Bullet"
bullet="$(ls -d "$src"/bullet-*/ | head -n1)"
emcmake cmake -S "$bullet" -B "$src/build-bullet" "${common[@]}" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
  -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF >"$src/bullet.log" 2>&1
cmake --build "$src/build-bullet" -j "$jobs" >>"$src/bullet.log" 2>&1
cmake --install "$src/build-bullet" >>"$src/bullet.log" 2>&1

echo "Sysroot: SQLite"
sqlite="$(ls -d "$src"/sqlite3-*/ | head -n1)"
# The one-file form of SQLite is generated from its sources by a Tcl script on the host.
mkdir -p "$src/build-sqlite"
(cd "$src/build-sqlite" && "$sqlite/configure" --disable-tcl >"$src/sqlite.log" 2>&1 &&
   make sqlite3.c >>"$src/sqlite.log" 2>&1 &&
   emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 \
     >>"$src/sqlite.log" 2>&1 &&
   emar rcs "$sysroot/lib/libsqlite3.a" sqlite3.o &&
   cp sqlite3.h sqlite3ext.h "$sysroot/include/")
version="$(cat "$sqlite/VERSION")"
cat >"$sysroot/lib/pkgconfig/sqlite3.pc" <<PC
prefix=\${pcfiledir}/../..
Name: SQLite
Description: SQL database engine
Version: $version
Libs: -L\${prefix}/lib -lsqlite3
Cflags: -I\${prefix}/include
PC
# The cache folder may move (another user, another machine's copy): paths relative to the .pc files.
sed -i "s|$sysroot|\${pcfiledir}/../..|g" "$sysroot"/lib/pkgconfig/*.pc
echo "Sysroot ready in $sysroot"
