#!/usr/bin/env bash
# Compiles the browser build's libraries with emcc from the Debian sources that fetch-sources.sh
# unpacked into DIR/src, installing them into DIR/prefix. Each library is built once: its stamp
# in DIR/prefix/stamps keeps it until its sources change. Compiles go through ccache.
#   build-deps.sh DIR JOBS
set -euo pipefail
dir=$(cd "$1" && pwd)
jobs=$2
prefix=$dir/prefix
mkdir -p "$prefix/stamps" "$dir/obj"
src() { ls -d "$dir/src/$1"/*/ | head -n 1; }
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# cmake_dep NAME SOURCE-SUBFOLDER CMAKE-ARGUMENTS...
cmake_dep() {
  local name=$1 source=$2
  shift 2
  local stamp="$prefix/stamps/$name"
  local version
  version="$(basename "$source") $*"  # a change of options builds it again
  if [ -e "$stamp" ] && [ "$(cat "$stamp")" = "$version" ]; then return 0; fi
  echo "web deps: building $name ($(basename "$source"))"
  rm -rf "$dir/obj/$name"
  emcmake cmake -S "$source" -B "$dir/obj/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "${launcher[@]}" "$@" >"$dir/obj/$name.log" 2>&1 ||
    { tail -n 30 "$dir/obj/$name.log"; return 1; }
  cmake --build "$dir/obj/$name" -j "$jobs" >>"$dir/obj/$name.log" 2>&1 &&
    cmake --install "$dir/obj/$name" >>"$dir/obj/$name.log" 2>&1 ||
    { tail -n 30 "$dir/obj/$name.log"; return 1; }
  echo "$version" >"$stamp"
}

# zlib: its CMake list wants a Windows resource the Debian source leaves out, so its few files are
# compiled directly.
zlib=$(src zlib)
if [ ! -e "$prefix/stamps/zlib" ] || [ "$(cat "$prefix/stamps/zlib")" != "$(basename "$zlib")" ]; then
  echo "web deps: building zlib ($(basename "$zlib"))"
  rm -rf "$dir/obj/zlib" && mkdir -p "$dir/obj/zlib" "$prefix/include" "$prefix/lib"
  for f in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
    ${launcher:+ccache} emcc -O2 -c "$zlib/$f.c" -o "$dir/obj/zlib/$f.o" &
  done
  wait
  emar rcs "$prefix/lib/libz.a" "$dir/obj/zlib"/*.o
  cp "$zlib/zlib.h" "$zlib/zconf.h" "$prefix/include/"
  basename "$zlib" >"$prefix/stamps/zlib"
fi
# FreeType's gzip reader takes zlib from us; left to itself it compiles in a second copy.
cmake_dep freetype "$(src freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
cmake_dep sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
cmake_dep sdl2_ttf "$(src libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_INSTALL=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"
cmake_dep bullet "$(src bullet)" -DBUILD_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
  -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
cmake_dep meshoptimizer "$(src meshoptimizer)" -DMESHOPT_BUILD_SHARED_LIBS=OFF

# SQLite: the amalgamation is made by its own native tools, then compiled as one file. Every file
# the store changes is copied whole into IndexedDB after the commit, so the write-ahead log is
# folded back into the database every 8 pages and cut back to 64 KiB, rather than growing to 4 MiB.
sqlite=$(src sqlite3)
sqliteFlags="-DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0 \
-DSQLITE_DEFAULT_WAL_AUTOCHECKPOINT=8 -DSQLITE_DEFAULT_JOURNAL_SIZE_LIMIT=65536"
if [ ! -e "$prefix/stamps/sqlite" ] || [ "$(cat "$prefix/stamps/sqlite")" != "$(basename "$sqlite") $sqliteFlags" ]; then
  echo "web deps: building sqlite ($(basename "$sqlite"))"
  rm -rf "$dir/obj/sqlite" && mkdir -p "$dir/obj/sqlite"
  (cd "$dir/obj/sqlite" && "$sqlite/configure" >/dev/null && make -j "$jobs" sqlite3.c >/dev/null 2>&1)
  # shellcheck disable=SC2086
  (cd "$dir/obj/sqlite" && ${launcher:+ccache} emcc -O2 -c sqlite3.c -o sqlite3.o $sqliteFlags &&
    emar rcs libsqlite3.a sqlite3.o)
  mkdir -p "$prefix/include" "$prefix/lib"
  cp "$dir/obj/sqlite/sqlite3.h" "$dir/obj/sqlite/sqlite3ext.h" "$prefix/include/"
  cp "$dir/obj/sqlite/libsqlite3.a" "$prefix/lib/"
  echo "$(basename "$sqlite") $sqliteFlags" >"$prefix/stamps/sqlite"
fi
