# What the window tests share, sourced by each: the tools they need, a work folder that goes (with
# the game and the X server) when the test ends, patient waits, and a virtual display of their own.
# Each test defines fail MESSAGE (say what failed, show what helps, exit 1) before it starts the
# display.

# need_tools TOOL ...: skips the test (exit 77) when one is not installed.
need_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is not installed (see deps/debian-packages.txt)"
            exit 77
        fi
    done
}

# make_work NAME [KEEP_FOLDER]: WORK becomes a new folder, removed at exit after the game (GAME_PID)
# and the display (XVFB_PID) are stopped; when KEEP_FOLDER is not empty its files are copied there.
make_work() {
    WORK=$(mktemp -d "${TMPDIR:-/tmp}/hh-$1.XXXXXX")
    KEEP=${2:-}
    XVFB_PID=
    GAME_PID=
    trap end_work EXIT
}
end_work() {
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    wait 2>/dev/null || true
    if [ -n "$KEEP" ]; then
        mkdir -p "$KEEP" && cp -r "$WORK"/. "$KEEP"/
    fi
    rm -rf "$WORK"
}

# What a test waits for (the display, a window, its first frame, a screen's change) it checks again
# and again until it holds or this many seconds have passed: a loaded machine makes each try slower,
# never the deadline shorter. Time the game must run for is slept.
DEADLINE=${HH_WINDOW_TEST_DEADLINE:-60}
wait_until() {  # wait_until SECONDS COMMAND [ARG ...]: 0 once COMMAND succeeds, 1 when time is up
    local end=$(($(date +%s) + $1))
    shift
    until "$@"; do
        [ "$(date +%s)" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# start_display: an X server of the test's own on a free display (Xvfb picks the number and writes
# it once it takes connections), 1280 x 1024, as DISPLAY.
start_display() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    wait_until "$DEADLINE" display_reported || fail "Xvfb did not report its display"
    export DISPLAY=":$(head -n 1 "$WORK/display")"
    unset WAYLAND_DISPLAY
}
display_reported() {
    kill -0 "$XVFB_PID" 2>/dev/null || { cat "$WORK/xvfb.log"; fail "Xvfb did not start"; }
    [ -s "$WORK/display" ]
}
