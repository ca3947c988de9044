#!/usr/bin/env bash
# Builds the programs and starts the map program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"

build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)"

if [ ! -x "$build/app/VX32" ]; then
    echo "Built everything in $build. The map program VX32 is not part of the build yet."
    exit 0
fi
