#!/bin/sh
# Runs libhidden-home.so on this machine's JVM as the phone's platform side would: one process plays
# a game on a fresh data folder, then the store file is read back, then a second process starts the
# game again on the same folder.
#
#   run_jvm_test.sh JAVA LIBRARY_DIR CLASSPATH ASSET_DIR PLAYS_DIR [SQLITE3]
set -eu
java=$1
library_dir=$2
classpath=$3
assets=$4
plays=$5
sqlite3=${6:-}

data=$(mktemp -d "${TMPDIR:-/tmp}/hh-jvm-XXXXXX")
trap 'rm -rf "$data"' EXIT

run() {
    # -Xcheck:jni makes the VM check every JNI call the library makes; its warnings fail the test.
    "$java" -Xcheck:jni -Djava.library.path="$library_dir" -cp "$classpath" org.hiddenhome.game.JvmDriver "$@" \
        >"$data/out.txt" 2>&1 && status=0 || status=$?
    cat "$data/out.txt"
    if grep -q "WARNING in native method" "$data/out.txt"; then
        echo "FAIL the VM's JNI check found a fault"
        exit 1
    fi
    [ "$status" -eq 0 ] || exit "$status"
}

# The real path: main menu, start popup, house, level map, level 1, one find.
run play "$data/game" "$assets" "$plays/from-main-menu.play"

store="$data/game/hidden-home.db"
[ -f "$store" ] || { echo "FAIL no store file at $store"; exit 1; }
if [ -n "$sqlite3" ]; then
    money=$("$sqlite3" "$store" "SELECT value FROM store WHERE key = 'get_Money'")
    [ "$money" = 20 ] || { echo "FAIL the store file holds get_Money = '$money', not 20"; exit 1; }
    echo "ok   the store file holds get_Money = 20"
else
    echo "note no sqlite3 program: the store file is checked by the second run only"
fi

run relaunch "$data/game" "$assets" money=20 launches=1
