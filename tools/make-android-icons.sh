#!/usr/bin/env bash
# Draws the phone's launcher icons from the pack's art with make_icon, as the desktop's are drawn:
# at every density, the square and round icons (48 dp) and the two layers of the adaptive icon
# (108 dp). The drawn icons are kept in android/app/src/main/res, which Gradle and tools/build-apk.sh
# both package; the phone.icons test draws them again and fails when the art has moved on.
#
#   tools/make-android-icons.sh MAKE_ICON ASSETS_DIR RES_DIR
set -euo pipefail
make_icon="${1:?make_icon program}"
assets="${2:?the pack folder}"
res="${3:?the res folder to write into}"

# density, then the pixels of 48 dp and of 108 dp there
densities="mdpi 48 108
hdpi 72 162
xhdpi 96 216
xxhdpi 144 324
xxxhdpi 192 432"
while read -r density icon layer; do
    folder="$res/mipmap-$density"
    mkdir -p "$folder"
    draw() { "$make_icon" "$assets/Main_Bg.png" "$assets/Of-the.png" "$1" "$folder/$2.png" "$3"; }
    draw "$icon" ic_launcher square
    draw "$icon" ic_launcher_round round
    draw "$layer" ic_launcher_background back
    draw "$layer" ic_launcher_foreground front
done <<<"$densities"
