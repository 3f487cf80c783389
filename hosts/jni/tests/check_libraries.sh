#!/bin/sh
# Checks the shared libraries libhidden-home.so needs: OpenGL ES 2 (it draws with the GLES2
# renderer) and no SDL library (the phone has none). Built with HH_STATIC_DEPS, as the phone's is,
# it needs nothing else than GLES2, EGL and the C and C++ runtimes (and a sanitizer's runtime in a
# sanitized build): pugixml, SQLite, libpng and zlib are inside it.
#
#   check_libraries.sh LIBRARY [STATIC_DEPS [SANITIZED]]    (the last two 1 or 0)
set -eu
library=$1
static=${2:-0}
sanitized=${3:-0}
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
[ "$static" = 1 ] || exit 0

allowed='libGLESv2|libEGL|libc|libm|libstdc\+\+|libgcc_s|libdl|libpthread|ld-linux-[a-z0-9_-]+'
if [ "$sanitized" = 1 ]; then
    allowed="$allowed|libasan|libubsan"
fi
others=$(echo "$needed" | grep -Ev "^($allowed)\.so(\.[0-9]+)*$" || true)
if [ -n "$others" ]; then
    echo "FAIL $library needs more than GLES2, EGL and the C and C++ runtimes:" $others
    exit 1
fi
echo "ok   $library needs only GLES2, EGL and the C and C++ runtimes"
