#!/usr/bin/env bash
# Fetches the C and C++ sources the browser build compiles itself (nothing of them is committed):
# pugixml, libpng and zlib from Debian's source packages, through a private apt configuration in the
# output folder, so the machine's own package set-up is never changed. The versions are pinned;
# Debian's patches (security fixes included) are applied by dpkg-source. A second run with the
# sources in place needs no network.
#
#   fetch-web-sources.sh OUTDIR
set -euo pipefail
out="${1:?output folder}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

# package=version, and the folder each unpacks to.
packages=("pugixml=1.13-0.2" "libpng1.6=1.6.39-2+deb12u5" "zlib=1:1.2.13.dfsg-1")
folders=(pugixml libpng zlib)

missing=0
for folder in "${folders[@]}"; do
    [ -f "$out/$folder/.unpacked" ] || missing=1
done
[ "$missing" -eq 0 ] && exit 0

apt_dir="$out/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/state" "$out/download"
echo "deb-src http://deb.debian.org/debian bookworm main" >"$apt_dir/sources.list"
apt_options=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
    -o "Dir::State=$apt_dir/state" -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
    -o "Dir::State::status=/dev/null" -o "APT::Sandbox::User=$(id -un)"
)
log="$out/fetch.log"
echo "Fetching the browser build's sources from Debian (log in $log): ${packages[*]}"
apt-get "${apt_options[@]}" update >"$log" 2>&1 || { cat "$log" >&2; echo "Fetching the sources failed." >&2; exit 1; }
rm -f "$out/download/"*
for package in "${packages[@]}"; do
    if ! (cd "$out/download" && apt-get "${apt_options[@]}" source --download-only "$package") >>"$log" 2>&1; then
        # A point release replaces a version in the archive: the build goes on with the current one.
        name="${package%%=*}"
        echo "The pinned $package is no longer in Debian's archive: using its current version (see $log)"
        (cd "$out/download" && apt-get "${apt_options[@]}" source --download-only "$name") >>"$log" 2>&1 \
            || { cat "$log" >&2; echo "Fetching $name failed." >&2; exit 1; }
    fi
done

for i in "${!packages[@]}"; do
    name="${packages[$i]%%=*}"
    folder="${folders[$i]}"
    rm -rf "${out:?}/$folder"
    dsc=$(ls "$out/download/${name}_"*.dsc | head -n 1)
    dpkg-source --no-check -x "$dsc" "$out/$folder" >>"$log" 2>&1 \
        || { cat "$log" >&2; echo "Unpacking $dsc failed." >&2; exit 1; }
    touch "$out/$folder/.unpacked"
done
