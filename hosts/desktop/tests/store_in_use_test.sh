#!/usr/bin/env bash
# Two games never play on one store: while the simulator plays on a store, the desktop game started
# on it says in one line that the game is already running with that store, exits with status 4
# before it looks for a display, and leaves the store as it was. Once the first game has ended, the
# store is free again.
#
#   store_in_use_test.sh HIDDEN_HOME_BINARY HIDDEN_HOME_SIM_BINARY ASSETS_DIR
set -euo pipefail

BIN=$1
SIM=$2
ASSETS=$3
WORK=$(mktemp -d "${TMPDIR:-/tmp}/hh-store-in-use-test.XXXXXX")
SIM_PID=
cleanup() {
    exec 3>&- 2>/dev/null || true
    [ -n "$SIM_PID" ] && kill "$SIM_PID" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "--- stdout"; cat "$WORK/out.txt" 2>/dev/null || true
    echo "--- stderr"; cat "$WORK/err.txt" 2>/dev/null || true
    exit 1
}

STORE="$WORK/a store's folder/store.db"
# The simulator reads its script from a pipe this test holds open, so it plays until the pipe closes.
mkfifo "$WORK/script"
"$SIM" --store "$STORE" --assets "$ASSETS" - <"$WORK/script" >"$WORK/sim.txt" 2>&1 &
SIM_PID=$!
exec 3>"$WORK/script"
for _ in $(seq 600); do
    grep -q 'scene' "$WORK/sim.txt" && break
    kill -0 "$SIM_PID" 2>/dev/null || fail "the simulator ended: $(cat "$WORK/sim.txt")"
    sleep 0.1
done
grep -q 'scene' "$WORK/sim.txt" || fail "the simulator did not start"
before=$(cksum <"$STORE")

# A display is named but none is there: the game must not get as far as looking for it.
status=0
env -u WAYLAND_DISPLAY DISPLAY=":250" XDG_RUNTIME_DIR="$WORK" timeout 60 "$BIN" --store "$STORE" \
    --assets "$ASSETS" >"$WORK/out.txt" 2>"$WORK/err.txt" || status=$?
[ "$status" -eq 4 ] || fail "exit status $status, not 4"
[ "$(wc -l <"$WORK/err.txt")" -eq 1 ] || fail "not exactly one line on stderr"
grep -qF "already running with the store $STORE" "$WORK/err.txt" || fail "the line does not name the store"
[ ! -s "$WORK/out.txt" ] || fail "something on stdout"
[ "$(cksum <"$STORE")" = "$before" ] || fail "the store changed"

exec 3>&-  # the simulator's script ends, and the game with it
wait "$SIM_PID" || fail "the simulator failed"
SIM_PID=
echo dump | "$SIM" --store "$STORE" --assets "$ASSETS" - >"$WORK/out.txt" 2>"$WORK/err.txt" ||
    fail "the store is still taken after the first game ended"
echo "ok"
