#!/usr/bin/env bash
# Runs the suite of one build folder, or the part that ctest's own arguments after it select
# (-L quick: the quick tier), and closes with one line: "N passed, N failed".
#
#   run-tests.sh BUILD [CTEST_ARGUMENT ...]
set -uo pipefail
build="${1:?build folder}"
shift
jobs="${JOBS:-$(nproc)}"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT

export SDL_AUDIODRIVER=dummy
# The leak checker's tracking of dynamic TLS guesses glibc's block layout from an address's offset in
# its page and, when the guess is wrong, scans a range that is no memory (a crash in its own tracer
# at exit, depending only on where things happened to land: the GL driver's threads make it likely).
# Our own thread-locals are in static TLS, which it still scans.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:intercept_tls_get_addr=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 1800 "$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}

summary=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
if [ -z "$summary" ]; then
    echo "0 passed, 1 failed"
    exit 1
fi
failed=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$summary")
total=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\2/' <<<"$summary")
echo "$((total - failed)) passed, ${failed} failed"
exit "$status"
