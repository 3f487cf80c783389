#!/usr/bin/env bash
# The release build's pack_digest (tools/pack_digest.cpp), built first when needed: the digest of a
# pack folder, as a recording's "pack" line names it, or with OUT_DIR the digest file the phone's
# package ships beside the pack (its path printed).
#
#   tools/pack-digest.sh PACK_DIR [OUT_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
[ $# -ge 1 ] || { echo "usage: tools/pack-digest.sh PACK_DIR [OUT_DIR]" >&2; exit 2; }
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! (cd "$root" && { [ -f build/release/CMakeCache.txt ] || cmake --preset release; } &&
    cmake --build --preset release -j "${JOBS:-4}" --target pack_digest) >"$log" 2>&1; then
    cat "$log" >&2
    echo "pack-digest: building pack_digest failed" >&2
    exit 1
fi
"$root/build/release/tools/pack_digest" "$@"
