#!/bin/sh
# Checks that the library exports exactly the JNI entry points the Java side declares: JNI_OnLoad
# and one Java_ symbol per native method in the declarations javac wrote, and nothing else.
#
#   check_exports.sh LIBRARY JNI_HEADERS_DIR
set -eu
library=$1
headers=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/hh-exports-XXXXXX")
trap 'rm -rf "$work"' EXIT

{
    echo JNI_OnLoad
    sed -n 's/^JNIEXPORT .* JNICALL \(Java_[A-Za-z0-9_]*\)$/\1/p' "$headers"/*.h
} | sort >"$work/declared"
nm -D --defined-only "$library" | awk '{ print $NF }' | sort >"$work/exported"

if [ "$(grep -c . "$work/declared")" -lt 2 ]; then
    echo "FAIL no native methods found in $headers"
    exit 1
fi
if ! diff -u "$work/declared" "$work/exported"; then
    echo "FAIL $library exports other symbols than the Java side declares (- declared only, + exported only)"
    exit 1
fi
echo "ok   $library exports exactly the $(grep -c . "$work/declared") entry points the Java side declares"
