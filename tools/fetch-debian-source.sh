#!/usr/bin/env bash
# Fetches library sources from Debian's source packages and unpacks them with Debian's patches
# (security fixes included) applied, through a private apt configuration in the output folder, so
# the machine's own package set-up is never changed. The versions are pinned in
# deps/debian-sources.txt; when a point release has replaced a pinned version in the archive, the
# current one is taken with one line saying so. A second run with the sources in place needs no
# network.
#
#   fetch-debian-source.sh OUTDIR FOLDER...     (FOLDER as named in deps/debian-sources.txt)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="${1:?output folder}"
shift
[ "$#" -gt 0 ] || { echo "usage: fetch-debian-source.sh OUTDIR FOLDER..." >&2; exit 2; }
mkdir -p "$out"
out="$(cd "$out" && pwd)"

declare -A pinned
while read -r folder package; do
    case "$folder" in '' | '#'*) continue ;; esac
    pinned[$folder]=$package
done <"$root/deps/debian-sources.txt"

wanted=()
for folder in "$@"; do
    [ -n "${pinned[$folder]:-}" ] || { echo "no $folder in deps/debian-sources.txt" >&2; exit 2; }
    [ -f "$out/$folder/.unpacked" ] || wanted+=("$folder")
done
[ "${#wanted[@]}" -eq 0 ] && exit 0

apt_dir="$out/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/state" "$out/download"
echo "deb-src http://deb.debian.org/debian bookworm main" >"$apt_dir/sources.list"
apt_options=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
    -o "Dir::State=$apt_dir/state" -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
    -o "Dir::State::status=/dev/null" -o "APT::Sandbox::User=$(id -un)"
)
log="$out/fetch.log"
echo "Fetching library sources from Debian (log in $log): ${wanted[*]}"
apt-get "${apt_options[@]}" update >"$log" 2>&1 || { cat "$log" >&2; echo "Fetching the sources failed." >&2; exit 1; }

for folder in "${wanted[@]}"; do
    package=${pinned[$folder]}
    name="${package%%=*}"
    rm -rf "${out:?}/download/$folder"
    mkdir -p "$out/download/$folder"
    if ! (cd "$out/download/$folder" && apt-get "${apt_options[@]}" source --download-only "$package") >>"$log" 2>&1; then
        echo "The pinned $package is no longer in Debian's archive: using its current version (see $log)"
        (cd "$out/download/$folder" && apt-get "${apt_options[@]}" source --download-only "$name") >>"$log" 2>&1 \
            || { cat "$log" >&2; echo "Fetching $name failed." >&2; exit 1; }
    fi
    dsc=$(ls "$out/download/$folder/${name}_"*.dsc | head -n 1)
    rm -rf "${out:?}/$folder"
    dpkg-source --no-check -x "$dsc" "$out/$folder" >>"$log" 2>&1 \
        || { cat "$log" >&2; echo "Unpacking $dsc failed." >&2; exit 1; }
    touch "$out/$folder/.unpacked"
done
