#!/usr/bin/env bash
# Builds the programs and starts the map program in a folder of its own (run/, git-ignored):
# VX32 keeps its files ("Vx32.set", "Default.PJ1", its label files and temporary files) in the
# folder it is started in. At the first start the folder gets the demo map and its symbol file
# (scripts/build-demo.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"

build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVX_BUILD_TESTS=OFF -DVX_BUILD_BENCH=OFF
cmake --build "$build" -j "$(nproc)"

if [ ! -x "$build/app/VX32" ]; then
    echo "Built everything in $build. The map program VX32 is not part of the build yet."
    exit 0
fi

folder="$root/run"
mkdir -p "$folder"
"$root/scripts/build-demo.sh" "$build" "$folder"
# The map installer of the Files dialog, run from the program folder.
install -m 755 "$root/resources/vx32/vx-run.sh" "$folder/vx-run.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    cat <<TEXT
Built VX32 in $build/app, but there is no display (neither DISPLAY nor WAYLAND_DISPLAY
is set), so it was not started. Run it on a desktop, or under a virtual X server:

    xvfb-run -a bash scripts/run.sh        (xvfb-run is installed by this command)

or without any screen (nothing is shown; end it with Ctrl+C, which saves as Exit does):

    QT_QPA_PLATFORM=offscreen bash scripts/run.sh
TEXT
    exit 0
fi
if [ "${QT_QPA_PLATFORM:-}" = offscreen ] && [ -z "${VX_ANSWER_SCRIPT:-}" ]; then
    # Nobody can answer a box offscreen: each takes its default answer, noted in the transcript.
    export VX_ANSWER_SCRIPT=/dev/null
    export VX_TRANSCRIPT="${VX_TRANSCRIPT:-$folder/transcript.txt}"
    echo "Offscreen: boxes take their default answers, noted in $VX_TRANSCRIPT"
fi
echo "Starting VX32 in $folder"
cd "$folder"
exec "$build/app/VX32" "$@"
