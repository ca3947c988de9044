#!/usr/bin/env bash
# Takes screenshots of the real VX32 as a person sees it, on a virtual X screen (Xvfb,
# 1024 x 768): once on a desktop with the small window manager openbox, where the main frame
# starts maximised, and once on a bare X screen without any window manager, where it fills the
# screen.
#
#   bash scripts/screenshot-vx32.sh [--empty] [BUILD_FOLDER [OUT_FOLDER]]
#
# BUILD_FOLDER (default build-test) holds the built VX32 and vx_screen_grab (a target of the
# tests); OUT_FOLDER (default BUILD_FOLDER/screenshots, outside the repository's files) gets:
#   vx32.png         the screen with openbox
#   vx32-no-wm.png   the screen without a window manager
#   state.txt        "screen WxH", "wm-state <the frame's _NET_WM_STATE>" and
#                    "no-wm-geometry WxH+X+Y" (the frame's place without a window manager)
# The program folder gets the demo map (scripts/build-demo.sh) unless --empty is given; the
# program runs with an answer script that draws the whole map (Draw Overall Map) and answers
# every box with its default.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
empty=0
if [ "${1:-}" = --empty ]; then
    empty=1
    shift
fi
build="$(cd "${1:-$root/build-test}" && pwd)"
out="${2:-$build/screenshots}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
vx32="$build/app/VX32"
grab="$build/tests/app/e2e/vx_screen_grab"
. "$root/scripts/x-screen.sh"
need_built "VX32 and vx_screen_grab in $build" "$vx32" "$grab"
need_commands Xvfb xvfb-run openbox xprop xwininfo

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/prog"
mkdir -m 700 "$work/run"
if [ "$empty" = 0 ]; then
    "$root/scripts/build-demo.sh" "$build" "$work/prog" >"$work/demo.txt" 2>&1 ||
        { cat "$work/demo.txt" >&2; exit 1; }
fi
printf 'wait 1000\ncommand 32796\n' >"$work/answers.txt"
rm -f "$out/state.txt"

# One screenshot on the display of xvfb-run; $1 "wm" starts openbox first, $1 "no-wm" does not.
cat >"$work/shot.sh" <<'SHOT'
#!/usr/bin/env bash
set -euo pipefail
mode="$1" work="$2" out="$3" vx32="$4" grab="$5" root="$6"
. "$root/scripts/x-screen.sh"
wm_pid=""
if [ "$mode" = wm ]; then
    start_openbox "$work/openbox.txt"
fi
: >"$work/transcript-$mode.txt"
(cd "$work/prog" && XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb \
    VX_ANSWER_SCRIPT="$work/answers.txt" VX_TRANSCRIPT="$work/transcript-$mode.txt" \
    exec "$vx32") >"$work/vx32-$mode.txt" 2>&1 &
vx_pid=$!
# Start-up is over at the idle message; the scripted Draw Overall Map ends with another.
ready=0
for _ in $(seq 1200); do
    if [ "$(grep -c '^status 0 Ready$' "$work/transcript-$mode.txt" || true)" -ge 2 ]; then
        ready=1
        break
    fi
    sleep 0.1
done
sleep 1
# A sanitizer build's leak report at exit would fail the grab after its work is done.
ASAN_OPTIONS=detect_leaks=0 "$grab" "$out/vx32-$mode.png"
frame="" best=""
for id in $(xwininfo -root -tree | grep -E '\("VX32" "VX32"\)' | awk '{print $1}'); do
    # The frame: the largest window of the program that is shown.
    if xwininfo -id "$id" | grep -q 'IsViewable'; then
        size="$(xwininfo -id "$id" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w*h}')"
        if [ -z "$best" ] || [ "$size" -gt "$best" ]; then best="$size" frame="$id"; fi
    fi
done
if [ "$mode" = wm ]; then
    echo "wm-state $(xprop -id "$frame" _NET_WM_STATE)" >>"$out/state.txt"
else
    geometry="$(xwininfo -id "$frame" | awk '/Absolute upper-left X:/{x=$4}
        /Absolute upper-left Y:/{y=$4} /Width:/{w=$2} /Height:/{h=$2}
        END{print w "x" h "+" x "+" y}')"
    echo "no-wm-geometry $geometry" >>"$out/state.txt"
fi
echo "screen $(xwininfo -root | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')" \
    >>"$out/state.txt"
echo "ready-$mode $ready" >>"$out/state.txt"
kill -TERM "$vx_pid" 2>/dev/null || true
wait "$vx_pid" 2>/dev/null || true
if [ -n "$wm_pid" ]; then
    kill -TERM "$wm_pid" 2>/dev/null || true
    wait "$wm_pid" 2>/dev/null || true
fi
SHOT

for mode in wm no-wm; do
    xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
        bash "$work/shot.sh" "$mode" "$work" "$out" "$vx32" "$grab" "$root"
done
mv "$out/vx32-wm.png" "$out/vx32.png"
cat "$out/state.txt"
echo "Screenshots: $out/vx32.png $out/vx32-no-wm.png"
