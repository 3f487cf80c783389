#!/bin/sh
# Runs the app's Robolectric tests under Maven, offline, on this build's libhidden-home.so with
# -Xcheck:jni. The VM writes its JNI warnings past Surefire, into the dump stream of the run: a
# warning whose stack holds one of the game's classes fails the test (Robolectric's own native
# runtime has warnings of its own, which are not ours to mend).
#
#   run_robolectric_test.sh MVN POM MAVEN_DIR LIBRARY_DIR
set -eu
mvn=$1
pom=$2
dir=$3
library_dir=$4

rm -rf "$dir/surefire-reports"
status=0
"$mvn" -B -o --no-transfer-progress -f "$pom" -Dhh.maven.dir="$dir" -Dhh.library.dir="$library_dir" \
    -Dhh.test.jvm.options=-Xcheck:jni test || status=$?

faults=$(cat "$dir"/surefire-reports/*.dumpstream 2>/dev/null | sed -n "s/.*Stream '\(.*\)'\.\$/\1/p" | awk '
    /^WARNING in native method/ { warning = $0; next }
    /^\t(at |- )/ { if (warning != "" && $0 ~ /org\.hiddenhome\./) { print warning; print $0; warning = "" } next }
    { warning = "" }')
if [ -n "$faults" ]; then
    echo "$faults"
    echo "FAIL the VM's JNI check found a fault under the game's classes"
    exit 1
fi
exit "$status"
