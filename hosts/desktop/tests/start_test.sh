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
source "$(dirname "$0")/window_common.sh"
need_tools Xvfb xdotool
make_work start-test

fail() {
    echo "FAIL: $*"
    echo "--- stdout"; cat "$WORK/out.txt" 2>/dev/null || true
    echo "--- stderr"; cat "$WORK/err.txt" 2>/dev/null || true
    exit 1
}

start_display
unset SDL_AUDIODRIVER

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
