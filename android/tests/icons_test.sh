#!/bin/sh
# The launcher icons kept in the app's resources are the ones make_icon draws from the pack's art
# now; after new art, redraw them with: make android-icons
#   icons_test.sh MAKE_ICON OUT_DIR
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out="${2:?output folder}"
rm -rf "$out"
"$root/tools/make-android-icons.sh" "${1:?make_icon}" "$root/assets" "$out"
status=0
for drawn in "$out"/mipmap-*/*.png; do
    kept="$root/android/app/src/main/res/${drawn#"$out"/}"
    if ! cmp -s "$drawn" "$kept"; then
        echo "FAIL: ${kept#"$root"/} is not what the art draws now (make android-icons redraws it)"
        status=1
    fi
done
exit "$status"
