#!/usr/bin/env bash
# Checks that every C++ file of the checkout is formatted as .clang-format says; names each file
# that is not. With --fix, formats them in place instead.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
    mapfile -t files < <(find . -path './build*' -prune -o -path './run' -prune -o \
        \( -name '*.cpp' -o -name '*.h' \) -print)
fi
existing=()
for f in "${files[@]}"; do
    [ -f "$f" ] && existing+=("$f")
done
if [ "${1:-}" = --fix ]; then
    clang-format -i "${existing[@]}"
    exit 0
fi
# Starting clang-format takes most of the time of a one-file check (about a second each on a
# loaded machine, minutes for the whole checkout), so files go fifty to a run; only a run that
# fails is repeated file by file, to name its files.
bad=()
batch=50
for ((i = 0; i < ${#existing[@]}; i += batch)); do
    part=("${existing[@]:i:batch}")
    if clang-format --dry-run --Werror "${part[@]}" >/dev/null 2>&1; then
        continue
    fi
    for f in "${part[@]}"; do
        if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then
            bad+=("$f")
        fi
    done
done
if [ ${#bad[@]} -ne 0 ]; then
    echo "Not formatted (${#bad[@]} files):"
    printf '    %s\n' "${bad[@]}"
    exit 1
fi
echo "Formatting: all ${#existing[@]} C++ files are formatted."
