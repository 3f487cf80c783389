#!/usr/bin/env bash
# Builds the third-party libraries of libhidden-home.so (pugixml, SQLite, libpng, zlib where the
# toolchain has none, the stb headers) as static archives into one prefix, for the target of a CMake
# toolchain file, from Debian's sources pinned in deps/debian-sources.txt, as the other static builds
# take them. The phone's build wants one prefix per ABI (PREFIX/arm64-v8a, ...):
#
#   tools/build-android-prefix.sh NDK/build/cmake/android.toolchain.cmake PREFIX/arm64-v8a \
#       -DANDROID_ABI=arm64-v8a -DANDROID_PLATFORM=android-21
#
# An empty toolchain ('') builds for this machine. Further arguments go to CMake. A second run with
# the sources in place needs no network.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
toolchain="${1?toolchain file, or '' for this machine}"
prefix="$(realpath -m "${2:?prefix}")"
shift 2
sources="$root/build/debian-sources"
"$root/tools/fetch-debian-source.sh" "$sources" pugixml libpng zlib sqlite3 stb

# SQLite's single-file form is made from its source tree on this machine (by tclsh); it is the same
# C for every target.
amalgamation="$sources/sqlite3-amalgamation"
if [ ! -f "$amalgamation/sqlite3.c" ] || [ "$sources/sqlite3/.unpacked" -nt "$amalgamation/sqlite3.c" ]; then
    command -v tclsh >/dev/null || { echo "build-android-prefix: tclsh is missing (deps/apk-packages.txt)" >&2; exit 1; }
    rm -rf "$amalgamation"
    mkdir -p "$amalgamation"
    log="$amalgamation/make.log"
    echo "Making SQLite's single source file (log in $log)"
    (cd "$amalgamation" && "$sources/sqlite3/configure" --disable-tcl && make sqlite3.c) >"$log" 2>&1 \
        || { tail -n 30 "$log" >&2; echo "build-android-prefix: making sqlite3.c failed" >&2; exit 1; }
fi

mkdir -p "$(dirname "$prefix")"
build="$prefix.build"
args=(-S "$root/cmake/android-prefix" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_INSTALL_LIBDIR=lib -DHH_SOURCES="$sources" -DHH_SQLITE_AMALGAMATION="$amalgamation")
if [ -n "$toolchain" ]; then
    args+=(-DCMAKE_TOOLCHAIN_FILE="$toolchain")
fi
log="$prefix.log"
{ cmake "${args[@]}" "$@" && cmake --build "$build" -j "${JOBS:-4}" && cmake --install "$build"; } >"$log" 2>&1 \
    || { tail -n 40 "$log" >&2; echo "build-android-prefix: building $prefix failed (log in $log)" >&2; exit 1; }
echo "Built the third-party libraries into $prefix"
