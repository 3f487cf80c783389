#!/bin/sh
# Makes the labelled placeholder pack for QA (every picture a flat box with its own file name
# written in) into build/qa-assets, or the folder given; play it with --assets build/qa-assets.
# The tool is the CMake target make_assets (tools/qa/CMakeLists.txt), built here in the release build;
# the two MP3 sounds need the `lame` encoder (in deps/tools-packages.txt).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out="${1:-$root/build/qa-assets}"
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release --target make_assets >/dev/null
# Start from an empty folder so that no file of an older pack lingers.
rm -rf "$out"
build/release/tools/qa/make_assets "$out"
echo "$out: $(wc -l <"$out/MANIFEST.txt") files, $(du -sh "$out" | cut -f1)"
