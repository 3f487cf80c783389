#!/bin/sh
# Each of the app's shrinker rules matters: with any one taken out, R8 drops or renames something the
# native library finds by name, and the package check says what.
#   keep_rules_test.sh OUT_DIR PACK_DIGEST
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out="${1:?output folder}"
pack_digest="${2:?pack_digest program}"
rules="$root/android/app/proguard-rules.pro"
mkdir -p "$out"
# A rule runs from its -keep line to the line that closes its braces.
count=$(grep -c '^-keep' "$rules")
[ "$count" -gt 0 ] || { echo "no -keep rules in $rules"; exit 1; }
failed=0
n=1
while [ "$n" -le "$count" ]; do
    without="$out/without-$n.pro"
    awk -v drop="$n" '/^-keep/ { rule++; inside = (rule == drop); single = ($0 !~ /[{]/) }
        !inside { print }
        inside && (single || /^}/) { inside = 0 }' \
        "$rules" >"$without"
    taken=$(diff "$rules" "$without" | sed -n 's/^< //p' | head -n 1)
    "$root/tools/build-apk.sh" --only-shrunk --rules "$without" --out "$out/without-$n" --pack-digest "$pack_digest" >/dev/null
    if report=$("$root/tools/check-apk.sh" --pack-digest "$pack_digest" "$out/without-$n/hidden-home-shrunk.apk"); then
        echo "FAIL: without \"$taken\" the package check still passes"
        failed=1
    elif ! printf '%s\n' "$report" | grep -q "which the dex lacks"; then
        echo "FAIL: without \"$taken\" the check fails for another reason:"
        printf '%s\n' "$report"
        failed=1
    else
        echo "without \"$taken\":"
        printf '%s\n' "$report" | grep "which the dex lacks" | sed 's/^/  /'
    fi
    n=$((n + 1))
done
exit "$failed"
