#!/bin/sh
# Builds the debug package and the shrunk one (R8, as the release) and checks both; then a package
# spoilt after signing (a pack file gone, a sound compressed, the pack's digest not its own) must fail
# the check on each count.
#   apk_test.sh OUT_DIR PACK_DIGEST
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out="${1:?output folder}"
pack_digest="${2:?pack_digest program}"
"$root/tools/build-apk.sh" --out "$out" --shrunk --pack-digest "$pack_digest"
"$root/tools/check-apk.sh" --pack-digest "$pack_digest" "$out/hidden-home-debug.apk"
"$root/tools/check-apk.sh" --pack-digest "$pack_digest" "$out/hidden-home-shrunk.apk"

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
printf '0123456789abcdef\n' >"$spoilt/files/assets/pack.digest"
(cd "$spoilt/files" && zip -q "$spoilt/spoilt.apk" assets/pack.digest)
if report=$("$root/tools/check-apk.sh" --pack-digest "$pack_digest" "$spoilt/spoilt.apk"); then
    echo "FAIL: the spoilt package passes the check"
    exit 1
fi
status=0
for expected in "apksigner rejects it" "the pack differs from assets/" "$sound is compressed" \
    "assets/pack.digest is not the digest of assets/"; do
    printf '%s\n' "$report" | grep -qF "$expected" || { echo "FAIL: the check does not say: $expected"; status=1; }
done
[ "$status" -eq 0 ] || printf '%s\n' "$report"
exit "$status"
