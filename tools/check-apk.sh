#!/usr/bin/env bash
# Checks a package that tools/build-apk.sh built, against the sources it came from:
#   - signed (v1, v2 and v3 schemes verified) and aligned (zipalign -c -p 4);
#   - the badging shows the package, the SDK levels, the activity, the label and a launcher icon at
#     every density (all as android/app names them);
#   - every class and static method libhidden-home.so looks up by name (read from hosts/jni), and
#     every native method it implements, is in the dex under its own name;
#   - every file of the pack is in the package byte for byte, with the digest file of that pack (made
#     by pack_digest: PROGRAM, else tools/pack-digest.sh's), and the sounds openFd reads are stored;
#   - the backup rules keep the player's progress store;
#   - native code, where there is any, for every ABI and aligned for 16 KB pages.
# Prints each failure, and exits non-zero when there was one.
#
#   tools/check-apk.sh [--pack-digest PROGRAM] PACKAGE.apk
set -uo pipefail
pack_digest="$(dirname "$0")/pack-digest.sh"
if [ "${1:-}" = --pack-digest ]; then
    pack_digest="${2:?pack_digest program}"
    shift 2
fi
pack_digest="$(realpath "$pack_digest")"
cd "$(dirname "$0")/.."
root="$PWD"
apk="$(realpath "${1:?package}")"
aapt2="$root/build/android-tools/aapt2"
gradle="$root/android/app/build.gradle"
res="$root/android/app/src/main/res"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
    echo "check-apk: $(basename "$apk"): $*"
    failures=$((failures + 1))
}
gradle_value() { sed -nE "s/^[[:space:]]*$1[[:space:]]+'?([^' ]+)'?[[:space:]]*(\/\/.*)?$/\1/p" "$gradle" | head -n 1; }

# --- signature and alignment ----------------------------------------------------------------------------
verified=$(apksigner verify --verbose "$apk" 2>&1) || fail "apksigner rejects it: $verified"
for scheme in "v1 scheme (JAR signing)" "v2 scheme (APK Signature Scheme v2)" "v3 scheme (APK Signature Scheme v3)"; do
    grep -qF "Verified using $scheme: true" <<<"$verified" || fail "not verified using the $scheme"
done
zipalign -c -p 4 "$apk" >/dev/null 2>&1 || fail "not aligned (zipalign -c -p 4)"

# --- badging ------------------------------------------------------------------------------------------
badging=$("$aapt2" dump badging "$apk" 2>&1) || fail "aapt2 cannot read its badging: $badging"
label=$(sed -nE 's|.*<string name="app_name">([^<]*)</string>.*|\1|p' "$res/values/strings.xml")
expect_line() {  # expect_line REGEX WHAT
    grep -qE "$1" <<<"$badging" || fail "the badging lacks $2 ($1)"
}
expect_line "^package: name='$(gradle_value applicationId)' versionCode='$(gradle_value versionCode)'" "the package"
expect_line "^(minSdkVersion|sdkVersion):'$(gradle_value minSdk)'$" "the minimum SDK"
expect_line "^targetSdkVersion:'$(gradle_value targetSdk)'$" "the target SDK"
expect_line "^application-label:'$label'$" "the label"
expect_line "^application: label='$label' icon='res/mipmap-[^']*/ic_launcher\.(png|xml)'" "the application's label and icon"
expect_line "^launchable-activity: name='$(gradle_value namespace)\.GameActivity'" "the launchable activity"
for density in 160 240 320 480 640; do
    expect_line "^application-icon-$density:'res/mipmap-[^']*/ic_launcher\.(png|xml)'$" "the icon at $density dpi"
done
# Below API level 26 the icon is a picture: one for every density, square and round.
resources=$("$aapt2" dump resources "$apk" 2>&1)
for icon in ic_launcher ic_launcher_round; do
    for density in mdpi hdpi xhdpi xxhdpi xxxhdpi; do
        grep -qE "^ *\($density(-v4)?\) \(file\) res/mipmap-$density(-v4)?/$icon\.png" <<<"$resources" \
            || fail "no $icon picture at $density"
    done
    grep -qE "^ *\(anydpi-v26\) \(file\) res/mipmap-anydpi-v26/$icon\.xml" <<<"$resources" \
        || fail "no adaptive $icon"
done

# --- what the library finds by name ---------------------------------------------------------------------
# The dex as lines of "class method type access", e.g. "Lorg/hiddenhome/game/GameAudio; stopMusic ()V
# 0x0009 (PUBLIC STATIC)".
unzip -q -o "$apk" 'classes*.dex' -d "$tmp" || fail "no dex"
for dex in "$tmp"/classes*.dex; do
    dexdump "$dex" 2>/dev/null
done | awk '
    /Class descriptor/ { gsub(/\x27/, "", $4); cls = $4 }
    /^ +name +:/ { gsub(/\x27/, "", $3); name = $3 }
    /^ +type +:/ { gsub(/\x27/, "", $3); type = $3 }
    /^ +access +:/ { $1 = ""; $2 = ""; sub(/^ +/, ""); if (type ~ /^\(/) print cls, name, type, $0 }
' >"$tmp/methods.txt"

# The lookups, from the library's own sources (the test hooks are not in the app's library): the
# class constants, the classes found (java.FIELD = findClass(env, kCONSTANT, ...)) and the static
# methods found (findStatic(env, java.FIELD, "name", "signature", ...)), each file read as one line.
sources=$(ls "$root"/hosts/jni/*.cpp "$root"/hosts/jni/*.hpp | grep -v JniTestHooks)
flat=$(cat $sources | tr '\n' ' ' | tr -s ' ')
declare -A constants fields
while read -r name value; do
    constants[$name]=$value
done < <(grep -oE 'k[A-Za-z]+Class = "[^"]+"' <<<"$flat" | sed -E 's/ = "([^"]+)"/ \1/')
while read -r field constant; do
    fields[$field]=${constants[$constant]:-}
done < <(grep -oE 'java\.[A-Za-z]+ = findClass\(env, k[A-Za-z]+' <<<"$flat" |
    sed -E 's/java\.([A-Za-z]+) = findClass\(env, (k[A-Za-z]+)/\1 \2/')
lookups=0
while read -r field name signature; do
    class=${fields[$field]:-}
    if [ -z "$class" ]; then
        fail "the check cannot tell which class java.$field is (hosts/jni changed its shape)"
        continue
    fi
    lookups=$((lookups + 1))
    awk -v c="L$class;" -v n="$name" -v t="$signature" '$1 == c && $2 == n && $3 == t && /STATIC/ { found = 1 }
        END { exit !found }' "$tmp/methods.txt" \
        || fail "the library looks up static ${class//\//.}.$name$signature, which the dex lacks"
done < <(grep -oE 'findStatic\(env, java\.[A-Za-z]+, "[^"]+", "[^"]+"' <<<"$flat" |
    sed -E 's/findStatic\(env, java\.([A-Za-z]+), "([^"]+)", "([^"]+)"/\1 \2 \3/')
[ "$lookups" -gt 0 ] || fail "no lookups found in hosts/jni (the check no longer reads them)"
# Any other lookup of the app's classes or of a field would go unchecked: it must come through the two
# helpers above, or this check must learn to read it.
if grep -qE 'FindClass\("org/|Get(Static)?FieldID' <<<"$flat"; then
    fail "hosts/jni looks up a field or one of the app's classes by itself, which this check does not read"
fi

# The native methods the library implements: its Java_package_Class_method functions.
natives=0
while read -r symbol; do
    natives=$((natives + 1))
    method=${symbol##*_}
    class=${symbol#Java_}
    class=${class%_*}
    class=${class//_//}
    awk -v c="L$class;" -v n="$method" '$1 == c && $2 == n && /NATIVE/ { found = 1 } END { exit !found }' \
        "$tmp/methods.txt" || fail "the library implements ${class//\//.}.$method, which the dex lacks"
done < <(grep -ohE '\bJava_[A-Za-z0-9]+(_[A-Za-z0-9]+)+' "$root/hosts/jni/JniEntryPoints.cpp" | sort -u)
[ "$natives" -gt 0 ] || fail "no native methods found in hosts/jni/JniEntryPoints.cpp"

# --- the pack -----------------------------------------------------------------------------------------
unzip -q -o "$apk" 'assets/*' -d "$tmp/package" 2>/dev/null || fail "no assets"
if shipped=$("$pack_digest" "$root/assets" "$tmp/digest"); then
    digest_file=$(basename "$shipped")
    if [ ! -f "$tmp/package/assets/$digest_file" ]; then
        fail "no assets/$digest_file: the app's recordings cannot name their pack"
    elif ! cmp -s "$shipped" "$tmp/package/assets/$digest_file"; then
        fail "assets/$digest_file is not the digest of assets/ ($(head -c 40 "$tmp/package/assets/$digest_file"))"
    fi
    rm -f "$tmp/package/assets/$digest_file"
else
    fail "the pack's digest could not be made with $pack_digest"
fi
if ! differences=$(diff -r "$root/assets" "$tmp/package/assets" 2>&1); then
    fail "the pack differs from assets/: $(head -n 5 <<<"$differences")"
fi
listing=$(unzip -v "$apk")
stored=$(sed -nE "s/^[[:space:]]*noCompress[[:space:]]+(.*)$/\1/p" "$gradle" | tr -d "',")
[ -n "$stored" ] || fail "no noCompress in $gradle"
sounds=0
for extension in $stored; do
    while read -r entry; do
        sounds=$((sounds + 1))
        # unzip -v: Length Method Size Cmpr Date Time CRC-32 Name
        awk -v e="$entry" 'substr($0, index($0, $8)) == e && $2 == "Stored" { found = 1 } END { exit !found }' \
            <<<"$listing" || fail "$entry is compressed: openFd cannot open it"
    done < <(cd "$root" && find assets -type f -name "*.$extension" | sort)
done
[ "$sounds" -gt 0 ] || fail "no sounds in the pack"

# --- the backup keeps the progress store ---------------------------------------------------------------
store=$(sed -nE 's/.*kStoreFileName = "([^"]+)".*/\1/p' "$root/src/app/Launch.hpp")
for rules in backup_rules data_extraction_rules; do
    grep -q "path=\"$store\"" "$res/xml/$rules.xml" || fail "res/xml/$rules.xml does not keep $store"
done

# --- native code ----------------------------------------------------------------------------------------
if grep -q '^native-code:' <<<"$badging"; then
    for abi in arm64-v8a armeabi-v7a x86_64; do
        unzip -q -o "$apk" "lib/$abi/libhidden-home.so" -d "$tmp/native" 2>/dev/null \
            || { fail "no libhidden-home.so for $abi"; continue; }
        # Every loadable segment aligned to 16 KB pages (2**14).
        if readelf -lW "$tmp/native/lib/$abi/libhidden-home.so" | awk '$1 == "LOAD" && $NF != "0x4000" { bad = 1 }
                END { exit bad }'; then :; else
            fail "lib/$abi/libhidden-home.so is not aligned for 16 KB pages"
        fi
    done
else
    grep -qE "^package: .*versionName='[^']*-no-native-code'" <<<"$badging" \
        || fail "no native code, and the version name does not say so"
fi

if [ "$failures" -gt 0 ]; then
    echo "check-apk: $(basename "$apk"): $failures failed"
    exit 1
fi
echo "check-apk: $(basename "$apk"): signature, alignment, badging, $lookups lookups, $natives native methods, the pack with its digest ($sounds sounds stored) and the backup rules all hold"
