#!/usr/bin/env bash
# Builds one fuzz target, tests/fuzz/NAME_fuzz.cpp, with clang's libFuzzer, AddressSanitizer and
# UBSan, and runs it for a bounded time: CTest runs every target present this way.
#
#   tests/fuzz/run_target.sh NAME [libFuzzer arguments...]
#
# The code under test is the file NAME.cpp found under src/, hosts/ or tools/. The seed corpus is
# tests/fuzz/corpus/NAME/ and the dictionary tests/fuzz/NAME.dict, each used when present (the table
# below names those kept under other names). FUZZ_SECONDS sets the time (default 20). A crashing
# input is kept in FUZZ_OUT (default build/fuzz) to become a regression test. Exits 77, which CTest
# reports as skipped, when clang cannot build fuzzers here.
set -euo pipefail

name="${1:?usage: run_target.sh NAME (for tests/fuzz/NAME_fuzz.cpp)}"
shift
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
out="${FUZZ_OUT:-$root/build/fuzz}"

# Beside NAME.cpp, a target may need more of the code (extra) and libraries (libs); every text reader
# reads its numbers with parseNumber.
extra=(src/engine/ParseNumber.cpp)
libs=()
case "$name" in
    ParticleSettings)
        corpus=tests/fuzz/corpus/particles dict=tests/fuzz/particles.dict
        extra+=(src/engine/ParticleSimulation.cpp)
        ;;
    PngDecoder)
        corpus=tests/fuzz/corpus/png dict=tests/fuzz/png.dict
        read -r -a libs <<<"$(pkg-config --cflags --libs libpng)"
        ;;
    PropertyListReader)
        corpus=tests/fuzz/corpus/plist dict=tests/fuzz/particles.dict
        extra+=(src/engine/ParticleSettings.cpp)
        ;;
    SoundReader)
        corpus=tests/fuzz/corpus/sound dict=tests/fuzz/sound.dict
        read -r -a libs <<<"$(pkg-config --cflags --libs libavformat libavcodec libavutil)"
        ;;
    ScriptCommand)
        corpus=tests/fuzz/corpus/script dict=tests/fuzz/script.dict
        ;;
    ReplayReader)
        corpus=tests/fuzz/corpus/recording dict=tests/fuzz/recording.dict
        extra+=(src/app/ScriptCommand.cpp src/engine/Format.cpp)
        ;;
    *) corpus="tests/fuzz/corpus/$name" dict="tests/fuzz/$name.dict" ;;
esac

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if ! command -v clang++ >/dev/null; then
    echo "clang++ is not installed: fuzz target $name skipped"
    exit 77
fi
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$work/probe.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$work/probe.cpp" -o "$work/probe" 2>/dev/null; then
    echo "clang++ cannot build fuzzers here (libclang-rt-dev missing?): fuzz target $name skipped"
    exit 77
fi

source="$(find src hosts tools -name "$name.cpp" -print -quit)"
if [ -z "$source" ]; then
    echo "no $name.cpp under src/, hosts/ or tools/ for tests/fuzz/${name}_fuzz.cpp"
    exit 1
fi

clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -Isrc -Ihosts -I. "$source" "${extra[@]}" "tests/fuzz/${name}_fuzz.cpp" -lpugixml "${libs[@]}" -o "$work/fuzz"

mkdir -p "$work/corpus" "$out"
if [ -d "$corpus" ]; then
    cp "$corpus"/* "$work/corpus/"
fi
# A crash, leak, timeout or memory blow-up exits 1: libFuzzer's own default (77) would read as skipped.
options=(-max_total_time="${FUZZ_SECONDS:-20}" -timeout=10 -error_exitcode=1 -timeout_exitcode=1 -print_final_stats=1 -artifact_prefix="$out/$name-")
if [ -f "$dict" ]; then
    options+=(-dict="$dict")
fi
"$work/fuzz" "${options[@]}" "$@" "$work/corpus"
