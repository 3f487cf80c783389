#!/bin/sh
# Runs the browser's tests: the simulator plays each script first (its screenshots and its
# --audio device lines are what the page must match), then browser_test.js plays them in the page.
#
#   run_browser_tests.sh WEB_DIR SIMULATOR REPO WORK_DIR
set -eu
web=$1
sim=$2
repo=$3
work=$4
node_modules="$repo/build/web-test-node/node_modules"
[ -f "$web/index.html" ] && [ -f "$web/hidden-home.wasm" ] ||
    { echo "FAIL no page in $web: run make web first"; exit 1; }
[ -d "$node_modules/puppeteer-core" ] ||
    { echo "FAIL no puppeteer-core in $node_modules: run make web-test-deps first"; exit 1; }

rm -rf "$work"
mkdir -p "$work/scripts"
cp "$repo/examples/readme-screenshots.sim" "$work/scripts/readme.sim"
{ cat "$repo/android/src/test/resources/plays/parity.sim"; echo dump; } >"$work/scripts/parity.sim"
cp "$repo/hosts/web/tests/after-reload.sim" "$work/scripts/after-reload.sim"
cp "$repo/hosts/web/tests/phone.sim" "$work/scripts/phone.sim"

# play NAME SCRIPT [STORE]: the simulator's run in $work/sim-NAME
play() {
    mkdir -p "$work/sim-$1/docs/screenshots"
    store=${3:+--store $3}
    # shellcheck disable=SC2086
    (cd "$work/sim-$1" && "$sim" --audio device $store "$work/scripts/$2") >"$work/sim-$1/events.txt"
}
play readme readme.sim "$work/sim.db"
play after-reload after-reload.sim "$work/sim.db"
play parity parity.sim
play phone phone.sim

NODE_PATH="$node_modules" node "$repo/hosts/web/tests/browser_test.js" "$web" "$work" "$work/scripts" "$sim"
