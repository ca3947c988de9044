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
# Every case is a process of its own; many of them spend their time waiting (program starts
# under the sanitizers, timers, the end-to-end runs' answer scripts), so two run per core.
set +e
ctest --test-dir "$build" -j "$((jobs * 2))" --output-on-failure --timeout 300 2>&1 | tee "$log"
rc=${PIPESTATUS[0]}
set -e
bash "$root/scripts/run-fuzz.sh" || rc=1
total=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\2/p' "$log" | tail -n 1)
failed=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -n 1)
total=${total:-0}
failed=${failed:-0}
if [ "$total" -eq 0 ]; then
    echo "No test ran."
    exit 1
fi
echo "Summary: $((total - failed)) passed, $failed failed"
if [ "$format_failed" -ne 0 ]; then
    echo "Formatting: the files named above are not formatted (bash scripts/check-format.sh --fix)."
    exit 1
fi
exit "$rc"
