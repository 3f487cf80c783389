#!/usr/bin/env bash
# Builds the phone's packages without Gradle, from the sources Gradle uses (android/app/build.gradle
# gives the package name, the SDK levels, the version and the sounds kept uncompressed):
#
#   OUT/hidden-home-debug.apk     dexed by D8, signed with a debug key made here on the first run
#   OUT/hidden-home-release.apk   shrunk by R8 with the app's rules, signed with the release key of
#                                 android/keystore.properties (kept out of git), when there is one
#   OUT/hidden-home-shrunk.apk    (--shrunk) shrunk as the release, signed with the debug key: what
#                                 the package checks read
#
#   tools/build-apk.sh [--out DIR] [--shrunk] [--only-shrunk] [--rules FILE] [--pack-digest PROGRAM]
#
# --rules replaces the app's shrinker rules (the checks use it to show that each rule matters).
# The pack goes in with its digest file (assets/pack.digest, which the app's recordings name), made
# by this machine's pack_digest: PROGRAM, else tools/pack-digest.sh's.
# The tools come from Maven (android/tools/pom.xml), resolved once; later runs need no network.
# With an NDK (ANDROID_NDK_HOME, or the pinned one in the SDK of ANDROID_HOME) libhidden-home.so is
# built for each ABI and packaged; without one the package has no native code and its version name
# says so.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
out="$root/build/android"
shrunk=0
debug=1
rules="$root/android/app/proguard-rules.pro"
pack_digest="$root/tools/pack-digest.sh"
while [ $# -gt 0 ]; do
    case "$1" in
        --out) out="$(realpath -m "$2")"; shift 2 ;;
        --shrunk) shrunk=1; shift ;;
        --only-shrunk) shrunk=1; debug=0; shift ;;
        --rules) rules="$(realpath "$2")"; shift 2 ;;
        --pack-digest) pack_digest="$(realpath "$2")"; shift 2 ;;
        *) echo "build-apk: unknown option $1" >&2; exit 2 ;;
    esac
done
app="$root/android/app"
gradle="$app/build.gradle"
tools="$root/build/android-tools"
work="$out/work"
mkdir -p "$out" "$work"

die() { echo "build-apk: $*" >&2; exit 1; }
for tool in javac java keytool zipalign apksigner unzip zip; do
    command -v "$tool" >/dev/null || die "$tool is missing (make deps installs it)"
done

# --- the tools ------------------------------------------------------------------------------------------
log="$out/tools.log"
if ! mvn -o -B -q -f "$root/android/tools/pom.xml" -Dhh.tools.dir="$tools" validate >"$log" 2>&1; then
    echo "Resolving the packaging tools (log in $log)"
    mvn -B -q -f "$root/android/tools/pom.xml" -Dhh.tools.dir="$tools" validate >"$log" 2>&1 \
        || { cat "$log" >&2; die "resolving the tools failed"; }
fi
aapt2="$tools/aapt2"
if [ ! -x "$aapt2" ] || [ "$tools/aapt2.jar" -nt "$aapt2" ]; then
    unzip -o -q "$tools/aapt2.jar" aapt2 -d "$tools"
    chmod +x "$aapt2"
fi
framework="$tools/android-35.jar"
r8=(java -cp "$tools/r8.jar")
# The framework jar holds Android's own classes; java.* come from the JDK's (D8 and R8 read its home).
jdk="${JAVA_HOME:-$(dirname "$(dirname "$(realpath "$(command -v javac)")")")}"

# --- what build.gradle says -----------------------------------------------------------------------------
gradle_value() {
    local value
    value=$(sed -nE "s/^[[:space:]]*$1[[:space:]]+'?([^' ]+)'?[[:space:]]*(\/\/.*)?$/\1/p" "$gradle" | head -n 1)
    [ -n "$value" ] || die "no $1 in $gradle"
    echo "$value"
}
package=$(gradle_value applicationId)
min_sdk=$(gradle_value minSdk)
target_sdk=$(gradle_value targetSdk)
version_code=$(gradle_value versionCode)
version_name=$(gradle_value versionName)
# noCompress 'mp3', 'wav', 'ogg'
stored=$(sed -nE "s/^[[:space:]]*noCompress[[:space:]]+(.*)$/\1/p" "$gradle" | tr -d "',")
[ -n "$stored" ] || die "no noCompress in $gradle"

# --- native code ------------------------------------------------------------------------------------------
abis="arm64-v8a armeabi-v7a x86_64"
ndk_version=$(gradle_value ndkVersion)
ndk="${ANDROID_NDK_HOME:-}"
sdk="${ANDROID_HOME:-${ANDROID_SDK_ROOT:-}}"
if [ -z "$ndk" ] && [ -n "$sdk" ] && [ -d "$sdk/ndk/$ndk_version" ]; then
    ndk="$sdk/ndk/$ndk_version"
fi
libs="$work/lib"
rm -rf "$libs"
if [ -n "$ndk" ] && [ -f "$ndk/build/cmake/android.toolchain.cmake" ]; then
    for abi in $abis; do
        prefix="$out/prefix/$abi"
        tools/build-android-prefix.sh "$ndk/build/cmake/android.toolchain.cmake" "$prefix" \
            -DANDROID_ABI="$abi" -DANDROID_PLATFORM="android-$min_sdk"
        cmake -S "$root" -B "$out/cmake-$abi" -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_TOOLCHAIN_FILE="$ndk/build/cmake/android.toolchain.cmake" \
            -DANDROID_ABI="$abi" -DANDROID_PLATFORM="android-$min_sdk" -DANDROID_STL=c++_static \
            -DANDROID_SUPPORT_FLEXIBLE_PAGE_SIZES=ON \
            -DHH_BUILD_TESTS=OFF -DHH_STATIC_DEPS=ON -DHH_ANDROID_PREFIX="$out/prefix" \
            -DCMAKE_PROJECT_INCLUDE="$app/abi-prefix.cmake" >"$out/cmake-$abi.log" 2>&1 \
            || { cat "$out/cmake-$abi.log" >&2; die "configuring the $abi library failed"; }
        cmake --build "$out/cmake-$abi" -j "${JOBS:-4}" --target hidden_home_jni >>"$out/cmake-$abi.log" 2>&1 \
            || { tail -n 40 "$out/cmake-$abi.log" >&2; die "building the $abi library failed"; }
        mkdir -p "$libs/lib/$abi"
        find "$out/cmake-$abi" -name libhidden-home.so -exec cp {} "$libs/lib/$abi/" \;
    done
else
    echo "No Android NDK (set ANDROID_NDK_HOME, or ANDROID_HOME with NDK $ndk_version): the packages have no native code."
    version_name="$version_name-no-native-code"
fi

# --- the pack's digest -----------------------------------------------------------------------------------
# Beside the pack, the digest the desktop and the simulator compute from the same folder: the phone
# reads this one small file at launch instead of its whole pack.
rm -rf "$work/shipped"
"$pack_digest" "$root/assets" "$work/shipped" >/dev/null || die "the pack's digest could not be made"

# --- resources and manifest -----------------------------------------------------------------------------
# What the Android Gradle Plugin's manifest merge adds to this app's manifest: the package (its
# namespace); aapt2 adds the SDK levels and the version below.
manifest="$work/AndroidManifest.xml"
sed -E "0,/<manifest /s//<manifest package=\"$package\" /" "$app/src/main/AndroidManifest.xml" >"$manifest"
grep -q "package=\"$package\"" "$manifest" || die "could not merge the manifest"
rm -rf "$work/res.zip"
"$aapt2" compile --dir "$app/src/main/res" -o "$work/res.zip"
no_compress=()
for extension in $stored; do
    no_compress+=(-0 "$extension")
done
link() {  # link OUT.apk RULES.txt [--debug-mode]
    "$aapt2" link -o "$1" --proguard "$2" -I "$framework" --manifest "$manifest" \
        --min-sdk-version "$min_sdk" --target-sdk-version "$target_sdk" \
        --version-code "$version_code" --version-name "$version_name" \
        -A "$root/assets" -A "$work/shipped" "${no_compress[@]}" "${@:3}" "$work/res.zip"
}

# --- Java -----------------------------------------------------------------------------------------------
rm -rf "$work/classes" "$work/classes.jar"
mkdir -p "$work/classes"
find "$app/src/main/java" "$root/android/src/main/java" -name '*.java' >"$work/sources.txt"
javac --release 8 -Xlint:all -Xlint:-options -Xlint:-classfile -Werror -encoding UTF-8 \
    -cp "$framework" -d "$work/classes" @"$work/sources.txt"
(cd "$work/classes" && jar --create --file "$work/classes.jar" .)

# R8's default rules, written as the plugin writes proguard-android-optimize.txt.
defaults="$work/proguard-android-optimize.txt"
for part in header optimizations common; do
    unzip -p "$tools/android-gradle-plugin.jar" "com/android/build/gradle/proguard-$part.txt"
done >"$defaults"

# --- packages -------------------------------------------------------------------------------------------
keys="$root/build/android-keys"
debug_key() {
    # Made once per clone, so a reinstall keeps the signature; its password is random, never shown.
    if [ ! -f "$keys/debug.p12" ]; then
        mkdir -p "$keys"
        chmod 700 "$keys"
        (umask 077 && head -c 24 /dev/urandom | base64 >"$keys/debug.password")
        keytool -genkeypair -keystore "$keys/debug.p12" -storetype PKCS12 -alias debug \
            -storepass:file "$keys/debug.password" -keyalg RSA -keysize 2048 -validity 10000 \
            -dname "CN=Hidden Home debug" >/dev/null 2>&1 || die "keytool could not make the debug key"
    fi
}

# assemble NAME d8|r8 LINK_OPTIONS...: links the manifest, the resources and the pack, dexes (D8) or
# shrinks (R8, with aapt2's rules for what the manifest names) the classes, adds the dex and the
# libraries, aligns: work/NAME-aligned.apk
assemble() {
    local name="$1" dexer="$2"
    shift 2
    local base="$work/$name-base.apk" dex="$work/$name-dex"
    link "$base" "$work/$name-aapt-rules.txt" "$@"
    rm -rf "$dex"
    mkdir -p "$dex"
    if [ "$dexer" = d8 ]; then
        "${r8[@]}" com.android.tools.r8.D8 --debug --min-api "$min_sdk" --lib "$framework" --lib "$jdk" \
            --output "$dex" "$work/classes.jar" >"$work/$name-d8.log" 2>&1 \
            || { cat "$work/$name-d8.log" >&2; die "D8 failed"; }
    else
        "${r8[@]}" com.android.tools.r8.R8 --release --min-api "$min_sdk" --lib "$framework" --lib "$jdk" \
            --pg-conf "$defaults" --pg-conf "$rules" --pg-conf "$work/$name-aapt-rules.txt" \
            --pg-map-output "$out/hidden-home-$name-mapping.txt" --output "$dex" "$work/classes.jar" \
            >"$work/$name-r8.log" 2>&1 || { cat "$work/$name-r8.log" >&2; die "R8 failed"; }
    fi
    (cd "$dex" && zip -q -X "$base" classes*.dex)
    if [ -d "$libs/lib" ]; then
        (cd "$libs" && zip -q -X -r "$base" lib)
    fi
    zipalign -f -p 4 "$base" "$work/$name-aligned.apk"
}

sign_debug() {  # sign_debug NAME
    debug_key
    apksigner sign --ks "$keys/debug.p12" --ks-pass file:"$keys/debug.password" --ks-key-alias debug \
        --v4-signing-enabled false --min-sdk-version "$min_sdk" \
        --out "$out/hidden-home-$1.apk" "$work/$1-aligned.apk"
}

if [ "$debug" = 1 ]; then
    assemble debug d8 --debug-mode
    sign_debug debug
    echo "Built $out/hidden-home-debug.apk"
fi

if [ "$shrunk" = 1 ]; then
    assemble shrunk r8
    sign_debug shrunk
    echo "Built $out/hidden-home-shrunk.apk (shrunk, debug key)"
fi

# The release key: android/keystore.properties, as Gradle reads it (storeFile, storePassword, keyAlias,
# keyPassword). The passwords reach apksigner through its environment, never its command line.
release_properties="$root/android/keystore.properties"
if [ "$debug" = 1 ] && [ -f "$release_properties" ]; then
    property() { sed -nE "s/^[[:space:]]*$1[[:space:]]*=[[:space:]]*(.*[^[:space:]])[[:space:]]*$/\1/p" "$release_properties" | head -n 1; }
    store_file=$(property storeFile)
    key_alias=$(property keyAlias)
    [ -n "$store_file" ] && [ -n "$key_alias" ] || die "$release_properties needs storeFile and keyAlias"
    case "$store_file" in /*) ;; *) store_file="$root/android/$store_file" ;; esac
    [ -f "$store_file" ] || die "the release key store $store_file is missing"
    assemble release r8
    HH_STORE_PASSWORD=$(property storePassword) HH_KEY_PASSWORD=$(property keyPassword) \
        apksigner sign --ks "$store_file" --ks-key-alias "$key_alias" \
        --ks-pass env:HH_STORE_PASSWORD --key-pass env:HH_KEY_PASSWORD \
        --v4-signing-enabled false --min-sdk-version "$min_sdk" \
        --out "$out/hidden-home-release.apk" "$work/release-aligned.apk"
    echo "Built $out/hidden-home-release.apk (shrunk, release key)"
elif [ "$debug" = 1 ]; then
    echo "No android/keystore.properties: no release package (the README says how to make a key)."
fi
