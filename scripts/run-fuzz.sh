#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz/ with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer, every library they link instrumented for coverage) in build-fuzz/,
# only those targets and what they link, and runs each for a few seconds from its committed
# corpus of seeds (tests/fuzz/corpus/<target>/, written by the project's own writers: see
# tests/fuzz/fuzz_seeds_main.cpp). The corpus is copied first, so the inputs libFuzzer adds stay
# in build-fuzz/. A target that crashes, leaks or breaks one of its checks fails the command;
# its input is kept as build-fuzz/artifacts/<target>-crash-... One line per target gives its run
# time, the inputs run and the corpus it ended with.
#   VX_FUZZ_SECONDS  seconds each target runs (default 3)
#   VX_FUZZ_JOBS     build jobs (default: all processors)
#   VX_FUZZ_ALL      1: also the targets that link Qt's painting or the map program's search
#                    engines and window (label_file, bmp_file, map_search, import_points,
#                    item_link, command_file), which more than double the build; the test
#                    command leaves them to their GoogleTest corpora, which the sanitizer build
#                    runs
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
seconds="${VX_FUZZ_SECONDS:-3}"
jobs="${VX_FUZZ_JOBS:-$(nproc)}"
heavy=" label_file_fuzz bmp_file_fuzz map_search_fuzz import_points_fuzz item_link_fuzz command_file_fuzz "

targets=()
for entry in "$root"/tests/fuzz/*_fuzz.cpp; do
    name="$(basename "$entry" .cpp)"
    if [ "${VX_FUZZ_ALL:-0}" != 1 ] && [[ "$heavy" == *" $name "* ]]; then continue; fi
    targets+=("$name")
done

# No -g beyond line tables and -O1: the build stays small and the runs fast; warnings are the
# gcc builds' business (clang warns differently), so they are not errors here.
launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
mkdir -p "$build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE= \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    "-DCMAKE_CXX_FLAGS=-O1 -gline-tables-only -fsanitize=fuzzer-no-link" \
    -DVX_SANITIZE=ON -DVX_WERROR=OFF -DVX_BUILD_TESTS=ON -DVX_BUILD_BENCH=OFF \
    "${launcher[@]}" >"$build/configure.log" 2>&1 || {
    cat "$build/configure.log"
    exit 1
}
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
export TMPDIR="$build/tmp"
rm -rf "$build/tmp" "$build/corpus"
mkdir -p "$build/tmp" "$build/artifacts" "$build/corpus"

failed=()
for target in "${targets[@]}"; do
    name="${target%_fuzz}"
    corpus="$build/corpus/$name"
    mkdir -p "$corpus"
    if [ -d "$root/tests/fuzz/corpus/$name" ]; then
        cp "$root/tests/fuzz/corpus/$name"/* "$corpus"/ 2>/dev/null || true
    fi
    log="$build/$target.log"
    started=$(date +%s.%N)
    set +e
    # In the work folder: a target that writes its files where it runs leaves them there.
    (cd "$build/tmp" && "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 \
        -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" "$corpus") >"$log" 2>&1
    rc=$?
    set -e
    ended=$(date +%s.%N)
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    printf '%-16s %5.1f s %8s inputs, corpus %4d files: %s\n' "$name" \
        "$(awk "BEGIN { print $ended - $started }")" "${runs:-?}" "$(ls "$corpus" | wc -l)" \
        "$([ "$rc" -eq 0 ] && echo "nothing found" || echo "FAILED (see $log)")"
    if [ "$rc" -ne 0 ]; then
        failed+=("$name")
        tail -n 40 "$log"
    fi
done
if [ ${#failed[@]} -ne 0 ]; then
    echo "Fuzzing found faults in: ${failed[*]}"
    exit 1
fi
echo "Fuzzing: ${#targets[@]} targets, nothing found."
