#!/bin/sh
# Checks the shared libraries libhidden-home.so needs: OpenGL ES 2 (it draws with the GLES2
# renderer) and no SDL library (the phone has none).
#
#   check_libraries.sh LIBRARY
set -eu
library=$1
needed=$(readelf -d "$library" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
echo "$needed" | sed 's/^/     needs /'
if ! echo "$needed" | grep -q '^libGLESv2\.so'; then
    echo "FAIL $library does not link libGLESv2"
    exit 1
fi
if echo "$needed" | grep -qi 'sdl'; then
    echo "FAIL $library links an SDL library"
    exit 1
fi
echo "ok   $library links libGLESv2 and no SDL library"
