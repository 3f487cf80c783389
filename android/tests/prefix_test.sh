#!/bin/sh
# tools/build-android-prefix.sh with this machine's toolchain (no NDK here), zlib from source as a
# toolchain without one gets it; then a program linked from the prefix as the phone's build finds it.
#   prefix_test.sh OUT_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out="${1:?output folder}"
rm -rf "$out"
"$root/tools/build-android-prefix.sh" '' "$out/prefix/host" -DHH_HAVE_ZLIB_H=OFF
[ -f "$out/prefix/host/include/zlib.h" ] || { echo "FAIL: zlib was not built into the prefix"; exit 1; }
cmake -S "$here/prefix-consumer" -B "$out/consumer" -DCMAKE_BUILD_TYPE=Release \
    -DHH_ANDROID_PREFIX="$out/prefix" -DANDROID_ABI=host \
    -DCMAKE_PROJECT_INCLUDE="$root/android/app/abi-prefix.cmake" >"$out/consumer.log" 2>&1 \
    || { cat "$out/consumer.log"; exit 1; }
cmake --build "$out/consumer" >>"$out/consumer.log" 2>&1 || { cat "$out/consumer.log"; exit 1; }
"$out/consumer/prefix_consumer"
