#!/usr/bin/env bash
# Resolves what the app's Maven builds need into the local repository, so that make test and make apk
# run them offline: the test build (plugins, Robolectric, the framework jars) and the packaging tools
# (android/tools/pom.xml: aapt2, R8, the plugin's default rules). Does nothing when an offline build
# already works.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v mvn >/dev/null || exit 0
mkdir -p build

resolve() {  # resolve WHAT LOG MAVEN_ARGS...
    local what="$1" log="$2"
    shift 2
    if mvn -o "$@" >"$log" 2>&1; then
        return 0
    fi
    echo "Resolving $what (log in $log)"
    if ! mvn "$@" >"$log" 2>&1; then
        cat "$log" >&2
        echo "Resolving $what failed; the output above is also in $log." >&2
        exit 1
    fi
}

resolve "the app's Maven build" build/resolve-maven.log \
    -B -q --no-transfer-progress -f android/pom.xml -Dhh.maven.dir="$PWD/build/maven-resolve" -DskipTests test
resolve "the packaging tools" build/resolve-apk-tools.log \
    -B -q --no-transfer-progress -f android/tools/pom.xml -Dhh.tools.dir="$PWD/build/android-tools" validate
