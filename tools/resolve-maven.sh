#!/usr/bin/env bash
# Resolves what the app's Maven build needs (plugins, Robolectric, the framework jars) into the local
# repository, so that make test runs it offline. Does nothing when an offline build already works.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v mvn >/dev/null || exit 0
mkdir -p build
log="build/resolve-maven.log"
args=(-B -q --no-transfer-progress -f android/pom.xml -Dhh.maven.dir="$PWD/build/maven-resolve" -DskipTests test)
if mvn -o "${args[@]}" >"$log" 2>&1; then
    exit 0
fi
echo "Resolving the app's Maven build (log in $log)"
if ! mvn "${args[@]}" >"$log" 2>&1; then
    cat "$log" >&2
    echo "Resolving the Maven build failed; the output above is also in $log." >&2
    exit 1
fi
