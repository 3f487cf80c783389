#!/usr/bin/env bash
# Makes the README's screenshots again from examples/readme-screenshots.sim, on a fresh store.
set -euo pipefail
cd "$(dirname "$0")/.."
sim="${1:-build/release/hosts/sim/hidden-home-sim}"
store="$(mktemp -d)"
trap 'rm -rf "$store"' EXIT
mkdir -p docs/screenshots
"$sim" --store "$store/store.db" examples/readme-screenshots.sim >/dev/null
echo "Screenshots written to docs/screenshots/"
