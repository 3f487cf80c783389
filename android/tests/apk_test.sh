#!/bin/sh
# Builds the debug package and the shrunk one (R8, as the release) and checks both; then a package
# spoilt after signing (a pack file gone, a sound compressed) must fail the check on each count.
#   apk_test.sh OUT_DIR
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out="${1:?output folder}"
"$root/tools/build-apk.sh" --out "$out" --shrunk
"$root/tools/check-apk.sh" "$out/hidden-home-debug.apk"
"$root/tools/check-apk.sh" "$out/hidden-home-shrunk.apk"

spoilt="$out/spoilt"
rm -rf "$spoilt"
mkdir -p "$spoilt"
cp "$out/hidden-home-debug.apk" "$spoilt/spoilt.apk"
gone=$(cd "$root" && find assets -type f -name '*.png' | sort | head -n 1)
sound=$(cd "$root" && find assets -type f -name '*.mp3' | sort | head -n 1)
zip -q -d "$spoilt/spoilt.apk" "$gone"
mkdir -p "$spoilt/files/$(dirname "$sound")"
cp "$root/$sound" "$spoilt/files/$sound"
(cd "$spoilt/files" && zip -q -Z deflate -9 "$spoilt/spoilt.apk" "$sound")
if report=$("$root/tools/check-apk.sh" "$spoilt/spoilt.apk"); then
    echo "FAIL: the spoilt package passes the check"
    exit 1
fi
status=0
for expected in "apksigner rejects it" "the pack differs from assets/" "$sound is compressed"; do
    printf '%s\n' "$report" | grep -qF "$expected" || { echo "FAIL: the check does not say: $expected"; status=1; }
done
[ "$status" -eq 0 ] || printf '%s\n' "$report"
exit "$status"
