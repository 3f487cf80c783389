#!/usr/bin/env bash
# Builds one fuzzer with clang's libFuzzer and sanitizers, then runs it for a bounded time on a copy of
# its seed corpus. Run from anywhere:
#
#   tests/fuzz/build_and_run.sh [particles|script] [libFuzzer arguments...]
#
# particles (the default) fuzzes the particle file reader, script the simulator's script lines.
# FUZZ_SECONDS sets the time (default 20). A crashing input is kept in build/fuzz/ for a regression test.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"

target=particles
if [[ $# -gt 0 && "$1" != -* ]]; then
    target="$1"
    shift
fi

case "$target" in
    particles)
        name=particle_settings_fuzz
        sources=(src/engine/ParticleSettings.cpp src/engine/ParticleSimulation.cpp src/engine/ParseNumber.cpp
            tests/fuzz/ParticleSettings_fuzz.cpp)
        flags=(-Isrc -lpugixml)
        corpus=tests/fuzz/corpus/particles
        dict=tests/fuzz/particles.dict
        ;;
    script)
        name=script_command_fuzz
        sources=(src/app/ScriptCommand.cpp src/engine/ParseNumber.cpp tests/fuzz/ScriptCommand_fuzz.cpp)
        flags=(-Ihosts)
        corpus=tests/fuzz/corpus/script
        dict=tests/fuzz/script.dict
        ;;
    *)
        echo "build_and_run.sh: no fuzzer named '$target' (particles or script)" >&2
        exit 2
        ;;
esac

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    "${sources[@]}" "${flags[@]}" -o "$work/$name"

mkdir -p "$work/corpus" build/fuzz
cp "$corpus"/* "$work/corpus/"

"$work/$name" -max_total_time="${FUZZ_SECONDS:-20}" -dict="$dict" -artifact_prefix="build/fuzz/$target-" \
    -print_final_stats=1 "$@" "$work/corpus"
