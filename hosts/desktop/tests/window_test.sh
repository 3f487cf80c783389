#!/usr/bin/env bash
# The desktop game in a real window on a virtual X display, played with a virtual mouse: it starts,
# draws, maps clicks to the points the game sees at 4:3, at 16:9 and after the window is resized,
# pauses when it loses the focus, and saves the coins of a find in its store file. RENDERER (gles,
# the default, or sdl) is the one the game is asked to draw with; its start-up line must name it.
# With gles, a machine without a usable ES 2 context is played too: SDL's renderer, one line saying so.
# Xvfb's swap does not wait for a vertical blank, so the game paces its frames itself: the median
# frame must be within 2% of 60 Hz (in a small window, so that what a busy machine's software GL
# takes to draw and copy a frame does not decide the figure). Started without --log, the game still tells the player on
# standard error, once each, what they must know (no save, no sound, missing pictures, the renderer
# fallback) and nothing else; an asset folder with none of the game's files stops it before a window
# opens, with exit status 2.
#
#   window_test.sh HIDDEN_HOME_BINARY ASSETS_DIR [RENDERER]
#
# Needs Xvfb, xdotool, ImageMagick (import, convert, compare), xdpyinfo, xprop and sqlite3. Exits 77 (a
# skip) when one is missing. Keeps its screenshots when HH_WINDOW_TEST_KEEP names a folder.
set -Eeuo pipefail
trap 'echo "FAIL: line $LINENO: \"$BASH_COMMAND\" failed"' ERR

BIN=$(realpath "$1")
ASSETS=$(realpath "$2")
RENDERER=${3:-gles}
case $RENDERER in
    gles) RENDERER_LINE="renderer gles2" ;;
    sdl) RENDERER_LINE="renderer sdl" ;;
    *) echo "FAIL: unknown renderer $RENDERER"; exit 1 ;;
esac

# --- the way to a find, in design points (1024 x 768, origin bottom left) -------------------------
# Each step is one of:
#   wait SECONDS
#   screen X Y SECONDS        tap a button that leads to another screen or a popup; after SECONDS
#                             much of the window must have changed
#   find X Y PICTURE COINS    tap a hidden object: PICTURE must cover the point before and be gone
#                             after, the game must log the exact point, and the store must end up
#                             with COINS in "get_Money"
FULL_PATH=(
    "wait 3.5"                              # the main menu's entry animation
    "screen 256 165 1"                      # play: the start popup
    "screen 493 168 2"                      # Start_Skip.png: the house screen, through a fade
    "screen 755 167 2"                      # earn coins: the level map
    "screen 126 560 2"                      # level button 1: level 1
    "find 624 486 Level-1_Object01.png 20"  # level 1, object 1
)
STEPS=("${FULL_PATH[@]}")

# --- set-up ---------------------------------------------------------------------------------------
source "$(dirname "$0")/window_common.sh"
need_tools Xvfb xdotool import convert compare identify xdpyinfo xprop sqlite3
[ -x "$BIN" ] || { echo "FAIL: no binary at $BIN"; exit 1; }

make_work window-test "${HH_WINDOW_TEST_KEEP:-}"

fail() {
    echo "FAIL: $*"
    if [ -n "${CASE_DIR:-}" ] && [ -f "$CASE_DIR/log.txt" ]; then
        echo "--- the game's log"
        tail -n 40 "$CASE_DIR/log.txt"
        echo "--- its errors"
        tail -n 20 "$CASE_DIR/err.txt"
    fi
    exit 1
}

start_display
xdpyinfo >/dev/null 2>&1 || fail "Xvfb on $DISPLAY does not answer"

# --- helpers --------------------------------------------------------------------------------------
WID=
LAST_FIND=  # "SHOT WX WY" of the last find: the shot after it and the window pixel clicked
GAME_W=  # the size the game sees (its size at start)
GAME_H=
WIN_W=   # the window's size now
WIN_H=

shot() {  # shot NAME: the window as it is shown, as CASE_DIR/NAME.png
    import -window "$WID" "$CASE_DIR/$1.png" 2>/dev/null || fail "cannot take screenshot $1"
}

window_point() {  # window_point X Y: the window pixel that shows design point (X, Y)
    awk -v x="$1" -v y="$2" -v w="$WIN_W" -v h="$WIN_H" \
        'BEGIN { printf "%d %d\n", x * w / 1024 + 0.5, h - y * h / 768 + 0.5 }'
}

logged_point() {  # logged_point WX WY: the drawing point the game logs for a click at window pixel
    awk -v x="$1" -v y="$2" -v gw="$GAME_W" -v gh="$GAME_H" -v w="$WIN_W" -v h="$WIN_H" \
        'BEGIN { printf "x==>%.6f,y==>%.6f\n", int(x * gw / w), gh - int(y * gh / h) }'
}

changed_pixels() {  # changed_pixels A B: how many pixels differ between two shots
    compare -metric AE -fuzz 10% "$CASE_DIR/$1.png" "$CASE_DIR/$2.png" null: 2>&1 || true
}

changed_fraction() {  # changed_fraction A B: the share of pixels that differ between two shots
    awk -v d="$(changed_pixels "$1" "$2")" -v w="$WIN_W" -v h="$WIN_H" 'BEGIN { printf "%.3f\n", d / (w * h) }'
}

drawn_share() {  # drawn_share SHOT WX WY PICTURE: the share of the picture's opaque middle that the
    # shot shows round a window pixel, the picture laid centred on it at the window's scale
    local side=$(( WIN_W * 24 / 1024 ))
    [ "$side" -ge 8 ] || side=8
    convert "$CASE_DIR/$1.png" -crop "${side}x${side}+$(( $2 - side / 2 ))+$(( $3 - side / 2 ))" +repage \
        "$CASE_DIR/box.png"
    convert "$ASSETS/$4" -gravity center -crop 24x24+0+0 +repage -resize "${side}x${side}!" \
        "$CASE_DIR/middle.png"
    local opaque
    opaque=$(convert "$CASE_DIR/middle.png" -alpha extract -threshold 50% -format "%[fx:mean*w*h]" info:)
    awk -v o="$opaque" -v s="$side" 'BEGIN { exit !(o >= s * s / 4) }' ||
        fail "$4 is mostly transparent at its centre: a find there proves nothing"
    # Where the picture is opaque, laying it over the shot changes nothing when the shot shows it.
    convert "$CASE_DIR/box.png" "$CASE_DIR/middle.png" -compose over -composite "$CASE_DIR/laid.png"
    local differing
    differing=$(compare -metric AE -fuzz 12% "$CASE_DIR/box.png" "$CASE_DIR/laid.png" null: 2>&1 || true)
    awk -v d="$differing" -v o="$opaque" 'BEGIN { v = 1 - d / o; printf "%.2f\n", v < 0 ? 0 : v }'
}

box_changed() {  # box_changed A B WX WY: the share of a small box round a pixel that differs
    local side=$(( WIN_W * 24 / 1024 )) crop
    [ "$side" -ge 8 ] || side=8
    crop="${side}x${side}+$(( $3 - side / 2 ))+$(( $4 - side / 2 ))"
    convert "$CASE_DIR/$1.png" -crop "$crop" +repage "$CASE_DIR/box-a.png"
    convert "$CASE_DIR/$2.png" -crop "$crop" +repage "$CASE_DIR/box-b.png"
    local differing
    differing=$(compare -metric AE -fuzz 10% "$CASE_DIR/box-a.png" "$CASE_DIR/box-b.png" null: 2>&1 || true)
    awk -v d="$differing" -v s="$side" 'BEGIN { printf "%.2f\n", d / (s * s) }'
}

at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }

changed_since() {  # changed_since BEFORE AFTER SHARE: shoots AFTER; true when SHARE of it differs
    shot "$2"
    at_least "$(changed_fraction "$1" "$2")" "$3"
}

settled() {  # settled NAME: two shots a fifth of a second apart hardly differ (no fade, no popup
    # growing; a ticking clock and a few sparkles are allowed)
    shot "$1-a"
    sleep 0.2
    shot "$1-b"
    at_least 0.05 "$(changed_fraction "$1-a" "$1-b")"
}

click() {  # click WX WY
    xdotool mousemove --window "$WID" "$1" "$2" click 1
}

start_game() {  # start_game CASE SIZE: the real binary in a fresh folder with a fresh store
    CASE_DIR="$WORK/$1"
    mkdir -p "$CASE_DIR"
    (cd "$CASE_DIR" && exec "$BIN" --store "$CASE_DIR/store.db" --log --stats --size "$2" --ad-unit test-ad-unit-7 \
        --renderer "$RENDERER" >"$CASE_DIR/log.txt" 2>"$CASE_DIR/err.txt") &
    GAME_PID=$!
    WID=$(timeout 20 xdotool search --sync --onlyvisible --name '^Hidden Home$' | awk 'NR == 1') ||
        fail "$1: no window titled Hidden Home appeared"
    GAME_W=${2%x*}
    GAME_H=${2#*x}
    read -r WIN_W WIN_H < <(xdotool getwindowgeometry "$WID" | awk '/Geometry/ { sub("x", " ", $2); print $2 }')
    [ "$WIN_W" = "$GAME_W" ] && [ "$WIN_H" = "$GAME_H" ] || fail "$1: the window is ${WIN_W}x$WIN_H, not $2"
    # The pointer rests on the window, so the window keeps the keyboard focus.
    xdotool mousemove --window "$WID" 4 4
    # Wait for the first frames: the window stops being black.
    wait_until "$DEADLINE" not_black || fail "$1: the window stayed black"
}

not_black() {
    shot first
    at_least "$(convert "$CASE_DIR/first.png" -colorspace gray -format '%[fx:mean]' info:)" 0.1
}

expect_renderer() {  # expect_renderer TEXT: the start-up line names the renderer drawing
    grep -q "^window: .*, ${1}" "$CASE_DIR/log.txt" || fail "the start-up line does not name '$1'"
}

resize_window() {  # resize_window W H
    xdotool windowsize "$WID" "$1" "$2"
    wait_until "$DEADLINE" window_size_is "$1" "$2" || fail "the window did not take the size ${1}x$2"
}

window_size_is() {  # window_size_is W H: reads the window's size into WIN_W, WIN_H and compares
    read -r WIN_W WIN_H < <(xdotool getwindowgeometry "$WID" | awk '/Geometry/ { sub("x", " ", $2); print $2 }')
    [ "$WIN_W" = "$1" ] && [ "$WIN_H" = "$2" ]
}

run_steps() {  # run_steps: the steps above, in order
    local n=0 kind x y arg coins wx wy before after changed
    COINS=0
    for step in "${STEPS[@]}"; do
        n=$((n + 1))
        read -r kind x y arg coins <<<"$step"
        case $kind in
            wait)
                sleep "$x"
                wait_until "$DEADLINE" settled "step$n" || fail "step $n ($step): the screen never settled"
                ;;
            screen)
                read -r wx wy < <(window_point "$x" "$y")
                shot "step$n-before"
                click "$wx" "$wy"
                sleep "$arg"
                if ! wait_until "$DEADLINE" changed_since "step$n-before" "step$n-after" 0.25; then
                    changed=$(changed_fraction "step$n-before" "step$n-after")
                    fail "step $n ($step): only $changed of the window changed"
                fi
                wait_until "$DEADLINE" settled "step$n" || fail "step $n ($step): the screen never settled"
                ;;
            find)
                read -r wx wy < <(window_point "$x" "$y")
                shot "step$n-before"
                before=$(drawn_share "step$n-before" "$wx" "$wy" "$arg")
                at_least "$before" 0.6 ||
                    fail "step $n ($step): $arg is not drawn under the click (shown $before)"
                click "$wx" "$wy"
                if ! wait_until "$DEADLINE" gone_after_find "step$n-after" "$wx" "$wy" "$arg"; then
                    after=$(drawn_share "step$n-after" "$wx" "$wy" "$arg")
                    fail "step $n ($step): $arg is still drawn after the find (shown $after)"
                fi
                local point
                point=$(logged_point "$wx" "$wy")
                wait_until "$DEADLINE" grep -qxF "$point" "$CASE_DIR/log.txt" ||
                    fail "step $n ($step): the game did not log the touch point $point"
                COINS=$coins
                LAST_FIND="step$n-after $wx $wy"
                ;;
            *)
                fail "unknown step: $step"
                ;;
        esac
    done
}

gone_after_find() {  # gone_after_find SHOT WX WY PICTURE: shoots SHOT; true when PICTURE is no longer drawn
    shot "$1"
    at_least 0.3 "$(drawn_share "$1" "$2" "$3" "$4")"
}

quit_game() {  # quit_game: asks the window to close and checks the game ends cleanly
    # SIGTERM reaches the game as SDL's quit event, the same event closing the window sends.
    kill -TERM "$GAME_PID"
    local status=0
    wait "$GAME_PID" || status=$?
    GAME_PID=
    [ "$status" -eq 0 ] || fail "the game exited with status $status on closing"
    grep -q '^frame times: frames [0-9]*, median' "$CASE_DIR/log.txt" || fail "no frame-time summary on exit"
    # Paced to the display: Xvfb says 60 Hz and its swap does not wait.
    grep -q '^window: .*, 60 Hz, \(vsync real\|no vsync: paced by the clock\)' "$CASE_DIR/log.txt" ||
        fail "the start-up line does not say 60 Hz and whether vsync is real"
}

check_store() {  # check_store: the coins of the find are in the store file
    local money
    money=$(sqlite3 "$CASE_DIR/store.db" "SELECT value FROM store WHERE key = 'get_Money'")
    [ "$money" = "$COINS" ] || fail "the store holds get_Money = '${money}', not $COINS"
}

# --- the cases ------------------------------------------------------------------------------------
echo "display $DISPLAY, renderer $RENDERER"

# 4:3, the design size: the whole way to a find, the overlay and a screenshot, back and forth to
# the background.
start_game four-by-three 1024x768
expect_renderer "$RENDERER_LINE"
# The window shows the game's icon, drawn from its art as the installed icons are. The window can
# show its first pixels before the game has set it (a loaded machine), so the check waits for it.
# grep reads all of xprop's output: with -q it would stop at the first match, and xprop, cut off
# while writing the pixels, would fail the pipe.
has_icon() { xprop -id "$WID" _NET_WM_ICON 2>/dev/null | grep 'Icon (64 x 64)' >/dev/null; }
wait_until "$DEADLINE" has_icon || fail "the window has no 64 x 64 icon"
run_steps
grep -qxF 'open url: test-ad-unit-7' "$CASE_DIR/log.txt" || fail "the level did not hand over the ad unit"
# Escape is the back key: the level makes way for another screen (or a fresh level), and where the
# object was found something else is drawn.
xdotool key Escape
read -r found_shot found_x found_y <<<"$LAST_FIND"
box_changed_since() { shot after-back && at_least "$(box_changed "$found_shot" after-back "$found_x" "$found_y")" 0.3; }
wait_until "$DEADLINE" box_changed_since || fail "Escape left the level as it was"
wait_until "$DEADLINE" settled after-back || fail "the screen after Escape never settled"
# F1 outlines every node: more of the picture changes than the ticking clock alone would change.
shot f1-off
xdotool key F1
wait_until "$DEADLINE" changed_since f1-off f1-on 0.01 || fail "F1 drew no outlines"
xdotool key F1
# F12 writes a screenshot of the game's own size into the current folder.
xdotool key F12
f12_written() { [ "$(identify -format '%wx%h' "$CASE_DIR/hidden-home-1.png" 2>/dev/null)" = "1024x768" ]; }
wait_until "$DEADLINE" f12_written || fail "F12 wrote no 1024x768 screenshot"
# Losing the focus sends the game to the background (time stands still), once; getting it back
# brings it back, once.
xdotool windowfocus "$(xdotool search --maxdepth 0 --name '' | awk 'NR == 1')"
wait_until "$DEADLINE" grep -q '^window: to the background$' "$CASE_DIR/log.txt" || fail "the game never went to the background"
still() { shot away-0 && sleep 0.2 && shot away-1 && [ "$(changed_pixels away-0 away-1)" -eq 0 ]; }
wait_until "$DEADLINE" still || fail "the game went on moving in the background"
sleep 1.5
shot away-2
xdotool windowfocus "$WID"
xdotool windowfocus "$WID"
wait_until "$DEADLINE" grep -q '^window: back to the foreground$' "$CASE_DIR/log.txt" || fail "the game never came back"
# Away, nothing moves at all; back, at least the clock ticks on.
away=$(changed_pixels away-1 away-2)
[ "$away" -eq 0 ] || fail "the game went on moving in the background ($away pixels changed)"
ticked() { shot back && [ "$(changed_pixels away-2 back)" -ge 100 ]; }
wait_until "$DEADLINE" ticked ||
    fail "the game stood still after coming back (only $(changed_pixels away-2 back) pixels changed)"
[ "$(grep -c '^window: to the background$' "$CASE_DIR/log.txt")" = 1 ] || fail "not once to the background"
[ "$(grep -c '^window: back to the foreground$' "$CASE_DIR/log.txt")" = 1 ] || fail "not once back"
quit_game
check_store
echo "ok: 1024x768"

# 16:9: the art stretches, and a click on an object still lands on what is drawn.
start_game sixteen-by-nine 1280x720
expect_renderer "$RENDERER_LINE"
run_steps
quit_game
check_store
echo "ok: 1280x720"

# A window made smaller after the start: the picture scales, the game keeps its size, and clicks
# are mapped back to it.
start_game resized 1024x768
resize_window 512 384
run_steps
quit_game
check_store
echo "ok: 1024x768 shown at 512x384"

# No ES 2 context to be had (EGL finds no driver): the game says so once and plays with SDL's renderer.
if [ "$RENDERER" = gles ]; then
    export __EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent
    start_game no-gles 1024x768
    unset __EGL_VENDOR_LIBRARY_FILENAMES
    expect_renderer "renderer sdl"
    [ "$(grep -c '^renderer: no OpenGL ES 2 context' "$CASE_DIR/log.txt")" = 1 ] ||
        fail "no single line saying that GLES2 is not there"
    run_steps
    quit_game
    check_store
    echo "ok: no GLES2 context, SDL's renderer"
fi

# --- frames paced to the display --------------------------------------------------------------------
# Ten seconds of the main menu, its entry animation and falling sparkles, in a small window.
CASE_DIR="$WORK/paced"
mkdir -p "$CASE_DIR"
(cd "$CASE_DIR" && exec "$BIN" --store "$CASE_DIR/store.db" --log --stats --size 640x480 --renderer "$RENDERER" \
    >"$CASE_DIR/log.txt" 2>"$CASE_DIR/err.txt") &
GAME_PID=$!
timeout 20 xdotool search --sync --onlyvisible --pid "$GAME_PID" >/dev/null || fail "paced: no window appeared"
sleep 10
quit_game
median=$(sed -n 's/^frame times: frames [0-9]*, median \([0-9.]*\) ms.*/\1/p' "$CASE_DIR/log.txt")
awk -v m="$median" 'BEGIN { p = 1000 / 60; exit !(m >= p * 0.98 && m <= p * 1.02) }' ||
    fail "the median frame is $median ms, not within 2% of 16.67 ms"
echo "ok: frames paced to 60 Hz, median $median ms"

# --- what a player sees without --log --------------------------------------------------------------
start_quiet() {  # start_quiet CASE [OPTION ...]: the game without --log for two seconds, then closed
    CASE_DIR="$WORK/$1"
    shift
    mkdir -p "$CASE_DIR"
    (cd "$CASE_DIR" && exec "$BIN" --renderer "$RENDERER" "$@" >"$CASE_DIR/out.txt" 2>"$CASE_DIR/err.txt") &
    GAME_PID=$!
    timeout 20 xdotool search --sync --onlyvisible --pid "$GAME_PID" >/dev/null ||
        fail "$CASE_DIR: no window appeared"
    sleep 2
    kill -TERM "$GAME_PID"
    local status=0
    wait "$GAME_PID" || status=$?
    GAME_PID=
    [ "$status" -eq 0 ] || fail "$CASE_DIR: exit status $status on closing"
}
said_once() {  # said_once PATTERN: one line of the game's standard error matches
    [ "$(grep -c -- "$1" "$CASE_DIR/err.txt")" = 1 ] || { cat "$CASE_DIR/err.txt"; fail "not one line on standard error matching '$1'"; }
}

# Everything in place: not a word.
start_quiet all-well --store "$WORK/all-well.db"
[ ! -s "$CASE_DIR/err.txt" ] || { cat "$CASE_DIR/err.txt"; fail "lines on standard error when all is well"; }
[ ! -s "$CASE_DIR/out.txt" ] || fail "debug lines on standard output without --log"

# A store folder that cannot be made, no sound device, a pack with a picture taken out and another
# broken, and (with gles) no ES 2 context: one plain line each, each once, and no debug line.
mkdir "$WORK/partial-pack"
cp -rs "$ASSETS"/. "$WORK/partial-pack"/
rm "$WORK/partial-pack/Main_Play.png"
rm "$WORK/partial-pack/Of-the.png" && echo "not a picture" >"$WORK/partial-pack/Of-the.png"
touch "$WORK/not-a-folder"
if [ "$RENDERER" = gles ]; then export __EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent; fi
SDL_AUDIODRIVER=no-such-driver start_quiet all-wrong --store "$WORK/not-a-folder/hidden-home/store.db" \
    --assets "$WORK/partial-pack"
unset __EGL_VENDOR_LIBRARY_FILENAMES
said_once "^hidden-home: store: cannot create folder $WORK/not-a-folder/hidden-home (.*); progress .* will not be saved$"
said_once '^hidden-home: audio: no sound device (.*); the game runs silent$'
said_once "^hidden-home: 2 of the game's pictures and sounds are missing or broken in $WORK/partial-pack (the first: .*); hidden-home-check-pack $WORK/partial-pack tells what the pack lacks$"
expected=3
if [ "$RENDERER" = gles ]; then
    said_once "^hidden-home: renderer: no OpenGL ES 2 context (.*), drawing with SDL's renderer$"
    expected=4
fi
[ "$(wc -l <"$CASE_DIR/err.txt")" = "$expected" ] || { cat "$CASE_DIR/err.txt"; fail "not exactly $expected lines on standard error"; }
if grep -q 'x==>\|^missing picture\|^[0-9]*$' "$CASE_DIR/err.txt" "$CASE_DIR/out.txt"; then
    fail "debug lines without --log"
fi
echo "ok: the player's lines on standard error, once each"

# No pack at all (an empty folder, a folder that is not there): one line naming the folder and
# --assets, exit status 2, before any window (nothing logged, no store made).
mkdir "$WORK/empty-pack"
for pack in "$WORK/empty-pack" "$WORK/no-such-pack"; do
    status=0
    "$BIN" --log --store "$WORK/no-pack.db" --assets "$pack" >"$WORK/no-pack-out.txt" 2>"$WORK/no-pack-err.txt" ||
        status=$?
    [ "$status" -eq 2 ] || fail "--assets $pack: exit status $status, not 2"
    [ "$(wc -l <"$WORK/no-pack-err.txt")" = 1 ] && grep -qF -- "$pack" "$WORK/no-pack-err.txt" &&
        grep -qF -- "--assets" "$WORK/no-pack-err.txt" ||
        { cat "$WORK/no-pack-err.txt"; fail "--assets $pack: not one line naming the folder and --assets"; }
    [ ! -s "$WORK/no-pack-out.txt" ] || fail "--assets $pack: the game got as far as logging"
    [ ! -e "$WORK/no-pack.db" ] || fail "--assets $pack: a store was made"
done
echo "ok: no pack, no window"
