#!/usr/bin/env bash
# Builds the demo in the map program's folder, once: the symbol file "Vx32.tok", the help file
# "Vx32.HLP", the map "Demo" of Autauga County, Alabama, from the TIGER address ranges in
# resources/demo/ (docs/demo-map.md), and a project "Default.PJ1" that names the map, with the
# demo's highway sign ranges, so that VX32 opens it at its start.
#
#   scripts/build-demo.sh BUILD_FOLDER PROGRAM_FOLDER
#
# Nothing of the folder is replaced: the symbol and help files are copied when missing, the map
# is built when missing (in a scratch folder, moved in only when complete), and the project is
# written only when it is missing or names no map.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$1" && pwd)"
folder="$(cd "$2" && pwd)"
vxmap="$build/mapdata/tool/vxmap"
vxproject="$build/project/tool/vxproject"
demo="$root/resources/demo"

# Runs VX32 once offscreen in the program folder with the answer script "wait 2000", "command
# 32796" (Draw Overall Map), until the transcript shows its idle message "status 0 Ready" after
# that command, then ends it with SIGTERM: at exit it saves its view into slot 0 of the project,
# so that the next start shows the county. A private runtime folder keeps its single-instance
# socket away from any running copy. Gives up (with a message) after 120 seconds.
first_window() {
    local vx32="$build/app/VX32"
    if [ ! -x "$vx32" ]; then
        echo "No $vx32: the first window of the project is not set to show the map."
        return 0
    fi
    local work
    work="$(mktemp -d)"
    mkdir -m 700 "$work/run"
    printf 'wait 2000\ncommand 32796\n' >"$work/answers.txt"
    : >"$work/transcript.txt"
    echo "Drawing the whole map once in $folder, so that the first window shows it"
    (cd "$folder" && QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/run" \
        VX_ANSWER_SCRIPT="$work/answers.txt" VX_TRANSCRIPT="$work/transcript.txt" \
        exec "$vx32") >"$work/output.txt" 2>&1 &
    local pid=$! drawn=0
    for _ in $(seq 1200); do
        # "status 0 Ready" on a line after the line "command 32796".
        if awk '$0 == "command 32796" { c = 1 } c && $0 == "status 0 Ready" { f = 1 }
                END { exit !f }' "$work/transcript.txt"; then
            drawn=1
            break
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -TERM "$pid" 2>/dev/null || true
    local status=0
    wait "$pid" || status=$?
    if [ "$drawn" = 1 ] && [ "$status" = 0 ]; then
        rm -rf "$work"
        return 0
    fi
    cat "$work/output.txt" "$work/transcript.txt" >&2
    rm -rf "$work"
    if [ "$drawn" = 1 ]; then
        echo "VX32 drew the map but did not end cleanly (status $status)." >&2
    else
        echo "VX32 did not draw the whole map within 120 seconds; the first window is not set." >&2
    fi
    return 0
}

[ -e "$folder/Vx32.tok" ] || cp "$demo/Vx32.tok" "$folder/Vx32.tok"
[ -e "$folder/Vx32.HLP" ] || cp "$demo/Vx32.HLP" "$folder/Vx32.HLP"

if [ ! -e "$folder/Demo.mp1" ]; then
    echo "Building the demo map Demo in $folder from $demo/autauga-01001.csv"
    scratch="$(mktemp -d "$folder/demo-build.XXXXXX")"
    trap 'rm -rf "$scratch"' EXIT
    # Each step only after the one before succeeded (set -e does not reach into a tested list).
    (
        cd "$scratch" &&
            "$vxmap" tiger "$demo/autauga-01001.csv" demo.txt &&
            "$vxmap" create Demo &&
            "$vxmap" import --latlong Demo demo.txt &&
            "$vxmap" sort Demo &&
            "$vxmap" index Demo
    ) >"$scratch/build.log" 2>&1 || {
        cat "$scratch/build.log" >&2
        echo "The demo map could not be built." >&2
        exit 1
    }
    mv "$scratch"/Demo.mp[1-6] "$folder/"
fi

# A project whose map list (twelve names of 256 bytes at byte 1280) is all zero names no map.
project="$folder/Default.PJ1"
if [ ! -e "$project" ] ||
    cmp -s <(dd if="$project" bs=1 skip=1280 count=3072 2>/dev/null) <(head -c 3072 /dev/zero); then
    # The demo's sign ranges (miles; a new project's are 50 for every sign): the interstate,
    # US highway and state route signs show on the whole county, the county road signs, one
    # for each of about 120 roads, only in a view of 8 miles or less, where they seldom cover
    # each other (docs/demo-map.md).
    (cd "$folder" && "$vxproject" --sign-range I- 100 --sign-range "US Hwy" 100 \
        --sign-range "State Hwy" 100 --sign-range CO- 8 Default.PJ1 Demo)
    first_window
fi
