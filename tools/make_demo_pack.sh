#!/bin/sh
# Remakes the demo asset pack in assets/ (or in the folder given) with tools/demo's make_demo_pack,
# built in the release preset. Needs, beside the build's own packages, those of
# deps/art-packages.txt (`make assets` installs both first): librsvg and Cairo to draw, the
# openclipart-svg clip art, fluidsynth with the fluid-soundfont-gm instruments, lame, and
# fonts-liberation. None of them is needed to build, play or test the game.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out="${1:-$root/assets}"
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-$(nproc)}" --target make_demo_pack
tool="$root/build/release/tools/demo/make_demo_pack"
# Start from an empty folder so that no file of an older pack lingers.
rm -rf "$out"
# Each hidden object's measures (size, drawn pixels, share of its box far from the drawing, colour
# change against the background) go to a file beside the tool.
"$tool" "$out" >"$(dirname "$tool")/demo-pack-objects.txt"
echo "$out: $(wc -l <"$out/MANIFEST.txt") files, $(du -sh "$out" | cut -f1)"
