#!/usr/bin/env bash
# Without a display the desktop game says so in one line, names the simulator, exits with status 3
# and touches no save file.
#
#   no_display_test.sh HIDDEN_HOME_BINARY
set -euo pipefail

BIN=$1
WORK=$(mktemp -d "${TMPDIR:-/tmp}/hh-no-display-test.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

fail() {
    echo "FAIL: $*"
    echo "--- stdout"; cat "$WORK/out.txt"
    echo "--- stderr"; cat "$WORK/err.txt"
    exit 1
}

# No display named at all, and (when the machine has no X server there) one named but not there.
for display in "" ":250"; do
    status=0
    if [ -z "$display" ]; then
        env -u DISPLAY -u WAYLAND_DISPLAY "$BIN" --store "$WORK/store.db" >"$WORK/out.txt" 2>"$WORK/err.txt" ||
            status=$?
    else
        [ -e "/tmp/.X11-unix/X${display#:}" ] && continue
        env -u WAYLAND_DISPLAY DISPLAY="$display" XDG_RUNTIME_DIR="$WORK" "$BIN" --store "$WORK/store.db" \
            >"$WORK/out.txt" 2>"$WORK/err.txt" || status=$?
    fi
    [ "$status" -eq 3 ] || fail "DISPLAY='$display': exit status $status, not 3"
    [ "$(wc -l <"$WORK/err.txt")" -eq 1 ] || fail "DISPLAY='$display': not exactly one line on stderr"
    grep -q 'no display' "$WORK/err.txt" || fail "DISPLAY='$display': the line does not say there is no display"
    grep -q 'hidden-home-sim' "$WORK/err.txt" || fail "DISPLAY='$display': the line does not name hidden-home-sim"
    [ ! -s "$WORK/out.txt" ] || fail "DISPLAY='$display': something on stdout"
    [ ! -e "$WORK/store.db" ] || fail "DISPLAY='$display': a store file was made"
done
echo "ok"
