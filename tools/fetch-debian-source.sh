#!/usr/bin/env bash
# Fetches one Debian source package and unpacks it with Debian's patches (security fixes included)
# applied, through a private apt configuration in the output folder, so the machine's own package
# set-up is never changed. The version is pinned by the caller; a second run with the source in
# place needs no network.
#
#   fetch-debian-source.sh OUTDIR PACKAGE=VERSION FOLDER
set -euo pipefail
out="${1:?output folder}"
package="${2:?package=version}"
folder="${3:?folder to unpack to}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
[ -f "$out/$folder/.unpacked" ] && exit 0

apt_dir="$out/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/state" "$out/download"
echo "deb-src http://deb.debian.org/debian bookworm main" >"$apt_dir/sources.list"
apt_options=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
    -o "Dir::State=$apt_dir/state" -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
    -o "Dir::State::status=/dev/null" -o "APT::Sandbox::User=$(id -un)"
)
log="$out/fetch.log"
echo "Fetching the source of $package from Debian (log in $log)"
{
    apt-get "${apt_options[@]}" update &&
        (cd "$out/download" && apt-get "${apt_options[@]}" source --download-only "$package")
} >"$log" 2>&1 || { cat "$log" >&2; echo "Fetching $package failed." >&2; exit 1; }

name="${package%%=*}"
version="${package#*=}"
version="${version#*:}"  # the epoch is not part of the file name
rm -rf "${out:?}/$folder"
dpkg-source --no-check -x "$out/download/${name}_${version}.dsc" "$out/$folder" >>"$log" 2>&1 \
    || { cat "$log" >&2; echo "Unpacking $package failed." >&2; exit 1; }
touch "$out/$folder/.unpacked"
