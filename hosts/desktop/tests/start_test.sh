#!/usr/bin/env bash
# The desktop game starts in a window on a virtual X display, with the machine's own sound (no
# driver forced), draws its first frames and quits cleanly when asked; nothing of the sound library
# reaches the terminal, and without a sound card the game's log says it runs silent. Every picture
# of the first screen is found.
#
#   start_test.sh HIDDEN_HOME_BINARY [OPTION ...]
#
# HH_TEST_RENDERER, when set, picks the renderer (the sanitizer build draws with SDL's, since
# Mesa's GL leaks cannot be told from ours). Needs Xvfb and xdotool; exits 77 (a skip) when one is
# missing.
set -euo pipefail

BIN=$1
shift
for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (see deps/debian-packages.txt)"
        exit 77
    fi
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/hh-start-test.XXXXXX")
XVFB_PID=
GAME_PID=
cleanup() {
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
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

# What is waited for is tried again until it holds or DEADLINE seconds have passed: a loaded machine
# makes each try slower, never the deadline shorter.
DEADLINE=${HH_WINDOW_TEST_DEADLINE:-60}
wait_until() {  # wait_until SECONDS COMMAND [ARG ...]: 0 once COMMAND succeeds, 1 when time is up
    local end=$(( $(date +%s) + $1 ))
    shift
    until "$@"; do
        [ "$(date +%s)" -lt "$end" ] || return 1
        sleep 0.1
    done
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
xvfb_up() {
    kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start"
    [ -s "$WORK/display" ]
}
wait_until "$DEADLINE" xvfb_up || fail "Xvfb did not report its display"
export DISPLAY=":$(head -n 1 "$WORK/display")"
unset WAYLAND_DISPLAY SDL_AUDIODRIVER

"$BIN" --log --store "$WORK/store.db" ${HH_TEST_RENDERER:+--renderer "$HH_TEST_RENDERER"} "$@" >"$WORK/out.txt" 2>"$WORK/err.txt" &
GAME_PID=$!
window_opened() {
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before it opened its window"
    grep -q "^window: " "$WORK/out.txt"
}
wait_until "$DEADLINE" window_opened || fail "no window after $DEADLINE s"
xdotool search --sync --onlyvisible --pid "$GAME_PID" >/dev/null || fail "no window of the game is shown"
sleep 1
kill -TERM "$GAME_PID"
status=0
wait "$GAME_PID" || status=$?
GAME_PID=
[ "$status" -eq 0 ] || fail "exit status $status after the quit request"

if grep -h "^ALSA lib" "$WORK/out.txt" "$WORK/err.txt"; then
    fail "the sound library wrote to the terminal"
fi
if grep -h "missing picture" "$WORK/out.txt"; then
    fail "pictures are missing from the asset pack"
fi
if ! compgen -G "/dev/snd/pcm*" >/dev/null; then
    grep -q "no sound device.*the game runs silent" "$WORK/out.txt" || fail "no line saying the game runs silent"
fi
echo "PASS: the game started and quit on $DISPLAY; $(grep -c . "$WORK/out.txt") log lines, none from the sound library"
