#!/usr/bin/env bash
# Builds and runs every test, in four steps:
#   1. every C++ file must be formatted as .clang-format says;
#   2. the programs and the benchmarks build in the run command's configuration with warnings
#      as errors, so the build users make stays warning-free (benchmarks are built, not run);
#   3. every test builds with clang (half gcc's compile time; step 2 keeps gcc's warnings
#      checked), AddressSanitizer, UndefinedBehaviorSanitizer and warnings as errors;
#   4. CTest runs them all and the command ends with one summary line.
# It must stay under 30 minutes on a clean clone with 2 cores (docs/testing.md), so both builds
# leave out what costs compile time without changing what is checked:
#   - the release build has no debug information (-O2 -DNDEBUG; warnings do not depend on -g,
#     the var-tracking of -O2 -g cost a sixth of its compile time);
#   - the sanitizer build has line tables only (-g1): the sanitizers' reports still name
#     function, file and line, and full -g cost a third of its compile time.
# A formatting fault does not stop the builds and tests; it fails the command at the end.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
jobs="$(nproc)"

format_failed=0
if ! bash "$root/scripts/check-format.sh"; then
    format_failed=1
fi

release="$root/build-release"
cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVX_WERROR=ON \
    -DVX_BUILD_TESTS=OFF -DVX_BUILD_BENCH=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG"
cmake --build "$release" -j "$jobs"

build="$root/build-test"
# A build folder that another compiler configured (the sanitizer build used gcc before) would
# be configured anew by cmake without this line's options, sanitizers off: it starts afresh.
if [ -f "$build/CMakeCache.txt" ] &&
    ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++$' "$build/CMakeCache.txt"; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVX_SANITIZE=ON -DVX_WERROR=ON \
    -DVX_BUILD_TESTS=ON -DVX_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build "$build" -j "$jobs"

export QT_QPA_PLATFORM=offscreen
log="$build/ctest.log"
# Each test program runs as a few processes (shards; the database programs a process per
# case), each writing GoogleTest's XML report under build-test/test-results/. Two run per core:
# the end-to-end shards spend much of their time waiting on the programs they start.
results="$build/test-results"
rm -rf "$results"
set +e
ctest --test-dir "$build" -j "$((jobs * 2))" --output-on-failure --timeout 300 2>&1 | tee "$log"
rc=${PIPESTATUS[0]}
set -e
bash "$root/scripts/run-fuzz.sh" || rc=1
# The summary counts cases, from the reports: a case passed when it ran without failing or
# skipping. A CTest test that failed without a failing case in its report (a crash or timeout
# before the report was written, a leak found at exit, the database server's start or stop)
# counts as one failed case more.
passed=0
failed=0
skipped=0
report_failures() {
    sed -n 's/^<testsuites tests="[0-9]*" failures="\([0-9]*\)".*/\1/p' "$1"
}
while IFS= read -r xml; do
    ran=$(grep -c 'status="run"' "$xml" || true)
    skip=$(grep -c 'result="skipped"' "$xml" || true)
    fail=$(report_failures "$xml")
    passed=$((passed + ran - skip - ${fail:-0}))
    skipped=$((skipped + skip))
    failed=$((failed + ${fail:-0}))
done < <(find "$results" -name '*.xml' 2>/dev/null)
for test in $(sed -n '/The following tests FAILED:/,$ s/^[[:space:]]*[0-9]* - \([^ ]*\) .*/\1/p' "$log"); do
    xml="$results/$test.xml"
    if [ ! -e "$xml" ] || [ "$(report_failures "$xml")" = 0 ]; then
        failed=$((failed + 1))
    fi
done
if [ $((passed + failed)) -eq 0 ]; then
    echo "No test ran."
    exit 1
fi
if [ "$skipped" -ne 0 ]; then
    echo "Skipped: $skipped cases (their reasons are in build-test/test-results/)"
fi
echo "Summary: $passed passed, $failed failed"
if [ "$format_failed" -ne 0 ]; then
    echo "Formatting: the files named above are not formatted (bash scripts/check-format.sh --fix)."
    exit 1
fi
exit "$rc"
