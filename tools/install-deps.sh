#!/usr/bin/env bash
# Installs the Debian packages of the lists named (deps/README.md says which command needs which)
# that this machine lacks, in one apt-get call. Prints one line naming them; apt's and dpkg's own
# output goes to a log file, shown only when the install fails.
#
#   install-deps.sh LIST...
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || { echo "usage: $0 LIST..." >&2; exit 2; }

missing=()
for list in "$@"; do
    while read -r package; do
        package="${package%%#*}"
        package="${package//[[:space:]]/}"
        [ -n "$package" ] || continue
        [[ " ${missing[*]} " == *" $package "* ]] && continue
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done < "$list"
done

[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
if [ -n "$sudo" ]; then
    sudo -v  # asks for the password here, before the output goes to the log
fi
mkdir -p build
log="build/install-deps.log"
echo "Installing ${#missing[@]} Debian packages (log in $log): ${missing[*]}"
if ! { $sudo apt-get update &&
       DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"; } \
       >"$log" 2>&1 </dev/null; then
    cat "$log" >&2
    echo "Installing the packages failed; the output above is also in $log." >&2
    exit 1
fi
