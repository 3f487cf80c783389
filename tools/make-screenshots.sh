#!/usr/bin/env bash
# Makes the README's screenshots again from examples/readme-screenshots.sim, on a fresh store, and,
# given the pack checker, one page of its report on assets/ (level 1 at 16:9).
set -euo pipefail
cd "$(dirname "$0")/.."
sim="${1:-build/release/hosts/sim/hidden-home-sim}"
checker="${2:-}"
store="$(mktemp -d)"
trap 'rm -rf "$store"' EXIT
mkdir -p docs/screenshots
"$sim" --store "$store/store.db" examples/readme-screenshots.sim >/dev/null
if [ -n "$checker" ]; then
    "$checker" assets --report "$store/report" >/dev/null
    cp "$store/report/level-1-1280x720.png" docs/screenshots/check-pack-level-1.png
fi
echo "Screenshots written to docs/screenshots/"
