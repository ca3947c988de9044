#!/usr/bin/env bash
# Builds the demo in the map program's folder, once: the symbol file "Vx32.tok", the map "Demo"
# of Autauga County, Alabama, from the TIGER address ranges in resources/demo/ (docs/demo-map.md),
# and a project "Default.PJ1" that names the map, so that VX32 opens it at its start.
#
#   scripts/build-demo.sh BUILD_FOLDER PROGRAM_FOLDER
#
# Nothing of the folder is replaced: the symbol file is copied when missing, the map is built
# when missing (in a scratch folder, moved in only when complete), and the project is written
# only when it is missing or names no map.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$1" && pwd)"
folder="$(cd "$2" && pwd)"
vxmap="$build/mapdata/tool/vxmap"
vxproject="$build/app/project/tool/vxproject"
demo="$root/resources/demo"

[ -e "$folder/Vx32.tok" ] || cp "$demo/Vx32.tok" "$folder/Vx32.tok"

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
    (cd "$folder" && "$vxproject" Default.PJ1 Demo)
fi
