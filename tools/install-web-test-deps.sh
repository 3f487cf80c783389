#!/usr/bin/env bash
# Installs the page's node packages (the server's sirv and the browser tests' puppeteer-core, pinned by
# hosts/web/tests/package-lock.json)
# into a folder of the build with npm ci; a second run with the same lock file needs no network.
#
#   install-web-test-deps.sh OUTDIR
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:?output folder}"
lock=hosts/web/tests/package-lock.json
if [ -f "$out/package-lock.json" ] && cmp -s "$lock" "$out/package-lock.json" &&
   [ -f "$out/node_modules/puppeteer-core/package.json" ]; then
    exit 0
fi
if ! command -v npm >/dev/null; then
    tools/install-deps.sh deps/web-npm.txt
fi
mkdir -p "$out"
cp hosts/web/tests/package.json "$out/package.json"
log="$out/npm.log"
echo "Installing the browser tests' node packages into $out (log in $log)"
# --ignore-scripts: puppeteer-core downloads nothing itself; the tests use Debian's chromium.
cp "$lock" "$out/package-lock.json"
if ! (cd "$out" && npm ci --ignore-scripts --no-audit --no-fund) >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$out/package-lock.json"
    echo "Installing the browser tests' node packages failed." >&2
    exit 1
fi
