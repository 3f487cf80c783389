#!/usr/bin/env bash
# A play in the desktop window, recorded, then played again by the simulator: the virtual mouse
# takes the game through a purchase in the house, a find in level 1 and a trip to the background
# and back, with --record and --dump-on-exit, and the game is closed while in the background (where
# nothing moves, so the window shows the last frame). The replay's dump where the recording ends
# must equal the one the window printed on exit (every key but the texture cache's figures, which
# depend on the renderer), and its frame must match the window's as the GLES2 renderer matches the
# software canvas: at most 1 pixel in 200 with a channel off by more than 16. The recording cut at
# a random byte replays to its last whole line.
#
#   replay_test.sh HIDDEN_HOME_BINARY SIMULATOR ASSETS_DIR
#
# Needs Xvfb, xdotool, ImageMagick and sqlite3; exits 77 (a skip) when one is missing.
set -Eeuo pipefail
trap 'echo "FAIL: line $LINENO: \"$BASH_COMMAND\" failed"' ERR

BIN=$(realpath "$1")
SIM=$(realpath "$2")
ASSETS=$(realpath "$3")
source "$(dirname "$0")/window_common.sh"
need_tools Xvfb xdotool import convert sqlite3

make_work replay-test "${HH_REPLAY_TEST_KEEP:-}"
fail() {
    echo "FAIL: $*"
    for f in err.txt replay-err.txt; do
        [ -f "$WORK/$f" ] && { echo "--- $f"; tail -n 20 "$WORK/$f"; }
    done
    exit 1
}

start_display

# A store with 600 coins: enough for house item 3 (500). The simulator makes the file first.
echo "wait 0" | "$SIM" --store "$WORK/store.db" --assets "$ASSETS" - >/dev/null
sqlite3 "$WORK/store.db" "INSERT OR REPLACE INTO store (key, value) VALUES ('get_Money', 600)"

(cd "$WORK" && exec "$BIN" --store "$WORK/store.db" --assets "$ASSETS" --size 1024x768 --record "$WORK/play.rec" \
    --dump-on-exit >"$WORK/out.txt" 2>"$WORK/err.txt") &
GAME_PID=$!
WID=$(timeout "$DEADLINE" xdotool search --sync --onlyvisible --name '^Hidden Home$' | awk 'NR == 1') ||
    fail "no window titled Hidden Home appeared"
xdotool mousemove --window "$WID" 4 4
first_frame_shown() {
    import -window "$WID" "$WORK/first.png" 2>/dev/null || return 1
    [ "$(convert "$WORK/first.png" -colorspace gray -format '%[fx:mean>0.1]' info:)" = 1 ]
}
wait_until "$DEADLINE" first_frame_shown || fail "the window showed no frame"
grep -qxF "hidden-home: recording this play to $WORK/play.rec" "$WORK/err.txt" ||
    fail "no line on standard error saying where the recording goes"

click() {  # click X Y SECONDS: a click at design point (X, Y), then SECONDS to let it play
    xdotool mousemove --window "$WID" "$1" $((768 - $2)) click 1
    sleep "$3"
}
away() { xdotool windowfocus "$(xdotool search --maxdepth 0 --name '' | awk 'NR == 1')"; sleep 1; }
back() { xdotool windowfocus "$WID"; sleep 1; }

# Each click is given time to spare: on a busy machine a frame may take longer than the tenth of
# a second a step is clamped to, and game time then runs slower than the clock.
sleep 4.5          # the main menu's entry animation
click 256 165 1.5  # play: the start popup
click 493 168 2.5  # Start_Skip.png: the house screen
click 397 349 1    # buy button 3: 600 coins less 500
click 755 167 2.5  # earn coins: the level map
click 126 560 2.5  # level button 1
click 624 486 1    # level 1, object 1: 20 coins
away
back
away             # closed while in the background: the window shows the last frame
import -window "$WID" "$WORK/window.png"
kill -TERM "$GAME_PID"
status=0
wait "$GAME_PID" || status=$?
GAME_PID=
[ "$status" -eq 0 ] || fail "the game exited with status $status"

# The play did what it should, and the recording holds it.
played=$(tail -n 1 "$WORK/out.txt")
grep -q '"MONEY":120' <<<"$played" || fail "the window's dump does not hold 120 coins: the purchase or the find failed"
[ "$(grep -c '^background$' "$WORK/play.rec")" -ge 2 ] && grep -q '^foreground$' "$WORK/play.rec" ||
    fail "the recording holds no trip to the background"
grep -q '^store get_Money 600$' "$WORK/play.rec" || fail "the recording's header does not hold the store"

# The replay: the same state, the same picture, and the player's store untouched.
before=$(sqlite3 "$WORK/store.db" "SELECT group_concat(key || '=' || value) FROM store")
"$SIM" --replay "$WORK/play.rec" --assets "$ASSETS" --dump --screenshot "$WORK/replay.png" \
    >"$WORK/replay.txt" 2>"$WORK/replay-err.txt" || fail "the replay failed"
[ ! -s "$WORK/replay-err.txt" ] || fail "the replay wrote to standard error"
[ "$(sqlite3 "$WORK/store.db" "SELECT group_concat(key || '=' || value) FROM store")" = "$before" ] ||
    fail "the replay changed the player's store"
without_textures() { sed 's/"textures":{[^}]*},//'; }
[ "$(tail -n 1 "$WORK/replay.txt" | without_textures)" = "$(without_textures <<<"$played")" ] || {
    without_textures <<<"$played" | tr ',' '\n' >"$WORK/played.lines"
    tail -n 1 "$WORK/replay.txt" | without_textures | tr ',' '\n' >"$WORK/replayed.lines"
    diff "$WORK/played.lines" "$WORK/replayed.lines" | head -n 20
    fail "the replay's dump differs from the window's"
}
off=$(convert "$WORK/window.png" "$WORK/replay.png" -alpha off -compose difference -composite -separate \
    -evaluate-sequence max -threshold 6.5% -format '%[fx:round(mean*w*h)]' info:)
[ "$off" -le $((1024 * 768 / 200)) ] || fail "$off pixels of the replay's frame differ from the window's by more than 16"
echo "ok: the replay ends in the window's state; $off pixels differ by more than 16"

# Cut at a random byte after the header: the same as the recording up to the last whole line.
header_bytes=$(grep -b -m 1 '^start$' "$WORK/play.rec" | cut -d: -f1)
size=$(stat -c %s "$WORK/play.rec")
cut=$((header_bytes + 6 + (RANDOM * 32768 + RANDOM) % (size - header_bytes - 6)))
head -c "$cut" "$WORK/play.rec" >"$WORK/cut.rec"
lines=$(head -c "$cut" "$WORK/play.rec" | wc -l)
head -n "$lines" "$WORK/play.rec" >"$WORK/whole.rec"
"$SIM" --replay "$WORK/cut.rec" --assets "$ASSETS" --dump >"$WORK/cut.txt" 2>"$WORK/cut-err.txt" ||
    fail "the recording cut at byte $cut does not replay"
"$SIM" --replay "$WORK/whole.rec" --assets "$ASSETS" --dump >"$WORK/whole.txt" 2>/dev/null
[ "$(tail -n 1 "$WORK/cut.txt")" = "$(tail -n 1 "$WORK/whole.txt")" ] ||
    fail "the recording cut at byte $cut does not end at its last whole line"
if [ "$(tail -c 1 "$WORK/cut.rec" | od -An -c | tr -d ' ')" != '\n' ]; then
    grep -q "is cut short" "$WORK/cut-err.txt" || fail "the cut line is not reported (cut at byte $cut)"
fi
echo "ok: cut at byte $cut of $size ($lines whole lines), replayed to its last whole line"
