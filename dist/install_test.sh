#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the whole install to another folder and runs it
# there: both programs say their version, the simulator plays a script with the moved asset pack
# (no --assets) and the desktop game starts in a virtual window.
#
#   install_test.sh BUILD_DIR VERSION TOUR_SCRIPT START_TEST
set -euo pipefail

BUILD=$1
VERSION=$2
TOUR=$(realpath "$3")
START_TEST=$(realpath "$4")

WORK=$(mktemp -d "${TMPDIR:-/tmp}/hh-install-test.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

fail() {
    echo "FAIL: $*"
    for f in "$WORK"/*.txt; do
        [ -f "$f" ] && { echo "--- $(basename "$f")"; tail -n 30 "$f"; }
    done
    exit 1
}

cmake --install "$BUILD" --prefix "$WORK/first" >"$WORK/install.txt" 2>&1 || fail "cmake --install failed"
mv "$WORK/first" "$WORK/moved"
PREFIX="$WORK/moved"

for file in bin/hidden-home bin/hidden-home-sim share/hidden-home/Main_Bg.png share/hidden-home/MANIFEST.txt \
    share/applications/hidden-home.desktop; do
    [ -e "$PREFIX/$file" ] || fail "the install has no $file"
done
# An icon at every size the menus, docks and window switchers ask for, each a square picture of it.
for side in 16 32 48 64 128 256; do
    icon="$PREFIX/share/icons/hicolor/${side}x${side}/apps/hidden-home.png"
    [ -e "$icon" ] || fail "the install has no ${side}x${side} icon"
    # The PNG header: the signature, then IHDR's width and height as 4-byte big-endian numbers.
    read -r width height < <(od -An -tu1 -j16 -N8 "$icon" |
        awk '{ printf "%d %d\n", (($1 * 256 + $2) * 256 + $3) * 256 + $4, (($5 * 256 + $6) * 256 + $7) * 256 + $8 }')
    [ "$width" = "$side" ] && [ "$height" = "$side" ] || fail "the ${side}x${side} icon is ${width}x$height"
done
[ "$(find "$PREFIX/share/icons/hicolor" -name hidden-home.png | wc -l)" -eq 6 ] ||
    fail "icons at other sizes than 16, 32, 48, 64, 128 and 256"
grep -qx "Exec=hidden-home" "$PREFIX/share/applications/hidden-home.desktop" || fail "the desktop entry runs no hidden-home"
grep -qx "Icon=hidden-home" "$PREFIX/share/applications/hidden-home.desktop" || fail "the desktop entry names no icon"
if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$PREFIX/share/applications/hidden-home.desktop" || fail "the desktop entry is not valid"
fi

for program in hidden-home hidden-home-sim; do
    said=$("$PREFIX/bin/$program" --version)
    [ "$said" = "$program $VERSION" ] || fail "$program --version says '$said', not '$program $VERSION'"
done

# The simulator, run from a folder with no assets in it, plays the tour with the moved pack.
mkdir "$WORK/elsewhere"
cd "$WORK/elsewhere"
status=0
"$PREFIX/bin/hidden-home-sim" --store "$WORK/tour.db" "$TOUR" >"$WORK/tour.txt" 2>"$WORK/tour-err.txt" || status=$?
[ "$status" -eq 0 ] || fail "the simulator played the tour with exit status $status"
grep -q "scene LevelScene1" "$WORK/tour.txt" || fail "the tour never reached the house screen"
if grep -q "missing picture" "$WORK/tour.txt"; then
    fail "pictures are missing from the moved pack"
fi
# And it is the moved pack that it read: take one picture out of it and the game names it.
mv "$PREFIX/share/hidden-home/Main_Play.png" "$WORK/"
"$PREFIX/bin/hidden-home-sim" - </dev/null >"$WORK/without.txt" 2>&1 || true
mv "$WORK/Main_Play.png" "$PREFIX/share/hidden-home/"
grep -q "missing picture: Main_Play.png" "$WORK/without.txt" || fail "the simulator did not read the moved pack"

# The desktop game, with no --assets either.
bash "$START_TEST" "$PREFIX/bin/hidden-home" || fail "the moved desktop game did not start"
echo "PASS: installed, moved to $PREFIX, and both programs ran there"
