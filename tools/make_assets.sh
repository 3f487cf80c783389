#!/bin/sh
# Makes the labelled placeholder pack for QA (every picture a flat box with its own file name
# written in) into build/qa-assets, or the folder given; play it with --assets build/qa-assets.
# Needs a C++20 compiler and libstb-dev; the two MP3 sounds also need the `lame` encoder
# (apt-get install lame), which is used only here, never by the game or its tests.
# The tool is one file, so it is compiled directly and does not need the project configured;
# tools/CMakeLists.txt builds the same program as the target `make_assets`.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/tools"
out="${1:-$root/build/qa-assets}"
mkdir -p "$build"
${CXX:-c++} -std=c++20 -O2 -Wall -Wextra -Wshadow -Werror -I"$root/src" "$root/tools/make_assets.cpp" \
    "$root/src/content/LevelDefinition.cpp" -o "$build/make_assets"
# Start from an empty folder so that no file of an older pack lingers.
rm -rf "$out"
"$build/make_assets" "$out"
echo "$out: $(wc -l <"$out/MANIFEST.txt") files, $(du -sh "$out" | cut -f1)"
