#!/bin/sh
# Runs libhidden-home.so on this machine's JVM as the phone's platform side would: one process plays
# a game on a fresh data folder, then the store file is read back, then a second process starts the
# game again on the same folder. Then the same script goes through the simulator and through the
# library: the audio calls and open-URL calls must be the same in the same order, and the frames the
# same pictures.
#
#   run_jvm_test.sh JAVA LIBRARY_DIR CLASSPATH ASSET_DIR PLAYS_DIR SIMULATOR PACK_DIGEST [SQLITE3]
set -eu
java=$1
library_dir=$2
classpath=$3
assets=$4
plays=$5
sim=$6
pack_digest=$7
sqlite3=${8:-}

data=$(mktemp -d "${TMPDIR:-/tmp}/hh-jvm-XXXXXX")
trap 'rm -rf "$data"' EXIT

# Runs the driver in the folder $data/$1 (its screenshots land there); its output is kept in
# $data/$1.txt.
run() {
    where=$1
    shift
    mkdir -p "$data/$where"
    # -Xcheck:jni makes the VM check every JNI call the library makes; its warnings fail the test.
    (cd "$data/$where" && "$java" -Xcheck:jni -Djava.library.path="$library_dir" -cp "$classpath" \
        org.hiddenhome.game.JvmDriver "$@") >"$data/$where.txt" 2>&1 && status=0 || status=$?
    grep -v '^asset ' "$data/$where.txt" || true
    if grep -q "WARNING in native method" "$data/$where.txt"; then
        echo "FAIL the VM's JNI check found a fault"
        exit 1
    fi
    [ "$status" -eq 0 ] || exit "$status"
}

# The real path: main menu, start popup, house, level map, level 1, one find.
run play play "$data/game" "$assets" "$plays/from-main-menu.play"

store="$data/game/hidden-home.db"
[ -f "$store" ] || { echo "FAIL no store file at $store"; exit 1; }
if [ -n "$sqlite3" ]; then
    money=$("$sqlite3" "$store" "SELECT value FROM store WHERE key = 'get_Money'")
    [ "$money" = 20 ] || { echo "FAIL the store file holds get_Money = '$money', not 20"; exit 1; }
    echo "ok   the store file holds get_Money = 20"
else
    echo "note no sqlite3 program: the store file is checked by the second run only"
fi

run relaunch relaunch "$data/game" "$assets" money=20 launches=1

# The GL context and the drawing surface as a phone treats them: no context after onStop, new sizes.
run surface script "$data/surface-game" "$assets" "$plays/surface.play"

# Particle files: read once each through readAsset, and a missing one is one log line.
run particles play "$data/particles-game" "$assets" "$plays/particles.play"

# Touches the platform takes back press nothing.
run cancel play "$data/cancel-game" "$assets" "$plays/cancel.play"

# The folder option: the library reads the asset folder itself.
run folder play "$data/folder-game" "$assets" "$plays/asset-folder.play"

# The app package's assets as tools/build-apk.sh makes them: the pack, and beside it its digest file.
package="$data/package-assets"
mkdir -p "$package"
for file in "$assets"/*; do
    ln -s "$file" "$package/"
done
"$pack_digest" "$assets" "$package" >/dev/null

# The same input through the simulator (with each of its renderers) and the phone library.
run jvm script "$data/parity-game" "$package" "$plays/parity.sim"
grep -E '^(audio|url) ' "$data/jvm.txt" >"$data/jvm-calls.txt" || true
for renderer in software gles; do
    mkdir -p "$data/sim-$renderer"
    (cd "$data/sim-$renderer" && "$sim" --renderer "$renderer" --audio device "$plays/parity.sim") \
        >"$data/sim-$renderer.txt"
    sed -n 's/^\[[0-9.]*\] \(audio .*\|url .*\)$/\1/p' "$data/sim-$renderer.txt" >"$data/sim-calls.txt"
    if ! diff -u "$data/sim-calls.txt" "$data/jvm-calls.txt"; then
        echo "FAIL the simulator (-) and the phone library (+) were told different audio or open-URL calls"
        exit 1
    fi
    shots_differ=0
    for shot in "$data/sim-$renderer"/*.png; do
        name=$(basename "$shot")
        "$java" -cp "$classpath" org.hiddenhome.game.JvmDriver compare "$shot" "$data/jvm/$name" \
            >"$data/compare.txt" 2>&1 && same=0 || same=$?
        grep -v passed "$data/compare.txt" || true
        [ "$same" -eq 0 ] || shots_differ=1
    done
    [ "$shots_differ" -eq 0 ] || { echo "FAIL the phone library's frames are not the $renderer simulator's"; exit 1; }
done
echo "ok   the simulator and the phone library made the same $(grep -c . "$data/jvm-calls.txt") audio and open-URL calls in the same order"

# The play's recording, in the data folder as on the phone, replayed by the simulator: the same
# screen, level, coins and store, and the same frame as the library's last.
recording="$data/parity-game/last-play.hhrec"
[ -s "$recording" ] || { echo "FAIL the library wrote no recording at $recording"; exit 1; }
mkdir -p "$data/replay"
"$sim" --replay "$recording" --assets "$assets" --dump --screenshot "$data/replay/last.png" \
    >"$data/replay.txt" 2>"$data/replay-err.txt" || { cat "$data/replay-err.txt"; echo "FAIL the replay failed"; exit 1; }
# The package's digest file names the pack the simulator digests from the same folder: no warning.
recorded=$(sed -n 's/^pack //p' "$recording")
[ "$recorded" = "$("$pack_digest" "$assets")" ] ||
    { echo "FAIL the recording names the pack '$recorded', not the digest of $assets"; exit 1; }
[ ! -s "$data/replay-err.txt" ] || { cat "$data/replay-err.txt"; echo "FAIL the replay warned"; exit 1; }
dump=$(tail -n 1 "$data/replay.txt")
state() { sed -n "s/^state $1=//p" "$data/jvm.txt"; }
replayed_level=$(printf '%s' "$dump" | sed -n 's/.*"level":\(null\|[0-9][0-9]*\).*/\1/p')
[ "$replayed_level" = null ] && replayed_level=0
replayed_money=$(printf '%s' "$dump" | sed -n 's/.*"MONEY":\([0-9-]*\).*/\1/p')
replayed_screen=$(printf '%s' "$dump" | sed -n 's/.*"screen":"\([A-Za-z0-9]*\)".*/\1/p')
if [ "$replayed_screen" != "$(state screen)" ] || [ "$replayed_level" != "$(state level)" ] ||
    [ "$replayed_money" != "$(state money)" ]; then
    echo "FAIL the replay ends on $replayed_screen, level $replayed_level, $replayed_money coins; the library on" \
        "$(state screen), level $(state level), $(state money) coins"
    exit 1
fi
if [ -n "$sqlite3" ]; then
    stored=$("$sqlite3" "$data/parity-game/hidden-home.db" "SELECT group_concat('\"' || key || '\":' || value, ',') FROM (SELECT * FROM store ORDER BY key)")
    printf '%s' "$dump" | grep -qF "\"store\":{$stored}" ||
        { echo "FAIL the replay's store is not the library's ($stored)"; exit 1; }
fi
"$java" -cp "$classpath" org.hiddenhome.game.JvmDriver compare "$data/replay/last.png" "$data/jvm/last.png" \
    >"$data/compare.txt" 2>&1 || { cat "$data/compare.txt"; echo "FAIL the replay's last frame is not the library's"; exit 1; }
echo "ok   the play's recording names its pack ($recorded) and replays to the library's screen ($replayed_screen), coins, store and last frame"

# The play with new surfaces and sizes: its recording holds them, and replays.
recording="$data/surface-game/last-play.hhrec"
grep -q '^context-lost$' "$recording" && grep -q '^surface [0-9]* [0-9]*$' "$recording" ||
    { echo "FAIL the recording of the surface play holds no lost context and no new size"; exit 1; }
# Its assets have no digest file beside them: the pack is unknown, and the replay says so in one line.
grep -qx 'pack unknown' "$recording" || { echo "FAIL a pack without its digest file is not 'pack unknown'"; exit 1; }
"$sim" --replay "$recording" --assets "$assets" >/dev/null 2>"$data/replay-err.txt" ||
    { cat "$data/replay-err.txt"; echo "FAIL the surface play's recording does not replay"; exit 1; }
[ "$(grep -c . "$data/replay-err.txt")" -eq 1 ] && grep -q 'warning: .*pack unknown' "$data/replay-err.txt" ||
    { cat "$data/replay-err.txt"; echo "FAIL the replay of a recording with no digest is not one warning line"; exit 1; }
echo "ok   the surface play's recording, with its lost contexts and new sizes, replays"
