#!/bin/sh
# Runs the engine's unit tests built for the browser (make web) under node.
#   run_unit_tests.sh TESTS_JS
set -eu
[ -f "$1" ] || { echo "FAIL no $1: run make web first"; exit 1; }
cd "$(dirname "$1")"
exec node "$(basename "$1")"
