#!/bin/sh
# Remakes the placeholder asset pack in assets/ from tools/make_assets.cpp.
# Needs a C++20 compiler and libstb-dev; the two MP3 sounds also need the `lame` encoder
# (apt-get install lame), which is used only here, never by the game or its tests.
# The tool is one file, so it is compiled directly and does not need the project configured;
# tools/CMakeLists.txt builds the same program as the target `make_assets`.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/tools"
mkdir -p "$build"
${CXX:-c++} -std=c++20 -O2 -Wall -Wextra -Wshadow -Werror -I"$root/src" "$root/tools/make_assets.cpp" \
    "$root/src/content/LevelDefinition.cpp" -o "$build/make_assets"
# Start from an empty folder so that no file of an older pack lingers.
rm -rf "$root/assets"
"$build/make_assets" "$root/assets"
echo "assets/: $(wc -l <"$root/assets/MANIFEST.txt") files, $(du -sh "$root/assets" | cut -f1)"
