#!/bin/sh
# Remakes the demo asset pack in assets/ from tools/demo/. Needs the packages of
# deps/art-packages.txt (`make assets` installs them first): librsvg and Cairo to draw, the
# openclipart-svg clip art, fluidsynth with the fluid-soundfont-gm instruments, lame, and
# fonts-liberation. None of them is needed to build, play or test the game.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/tools"
out="${1:-$root/assets}"
mkdir -p "$build"
# shellcheck disable=SC2046
${CXX:-c++} -std=c++20 -O2 -Wall -Wextra -Wshadow -Werror -I"$root/src" \
    $(pkg-config --cflags librsvg-2.0 cairo freetype2) \
    "$root"/tools/demo/*.cpp "$root/src/content/LevelDefinition.cpp" \
    $(pkg-config --libs librsvg-2.0 cairo freetype2) -o "$build/make_demo_pack"
# Start from an empty folder so that no file of an older pack lingers.
rm -rf "$out"
# Each hidden object's measures (size, drawn pixels, share of its box far from the drawing, colour
# change against the background) go to a file beside the tool.
"$build/make_demo_pack" "$out" >"$build/demo-pack-objects.txt"
echo "$out: $(wc -l <"$out/MANIFEST.txt") files, $(du -sh "$out" | cut -f1)"
