#!/usr/bin/env bash
# Builds the particle file fuzzer with clang's libFuzzer and sanitizers, then runs it for a bounded time
# on a copy of the seed corpus. Run from anywhere; FUZZ_SECONDS sets the time (default 20), and any
# further arguments go to libFuzzer. A crashing input is kept in build/fuzz/ for a regression test.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -Isrc \
    src/engine/ParticleSettings.cpp tests/fuzz/ParticleSettings_fuzz.cpp -lpugixml \
    -o "$work/particle_settings_fuzz"

mkdir -p "$work/corpus" build/fuzz
cp tests/fuzz/corpus/particles/* "$work/corpus/"

"$work/particle_settings_fuzz" -max_total_time="${FUZZ_SECONDS:-20}" -dict=tests/fuzz/particles.dict \
    -artifact_prefix=build/fuzz/ -print_final_stats=1 "$@" "$work/corpus"
