#!/usr/bin/env bash
# Takes screenshots of the real VX32 as a person sees it, on a virtual X screen (Xvfb,
# 1024 x 768): once on a desktop with the small window manager openbox, where the main frame
# starts maximised, and once on a bare X screen without any window manager, where it fills the
# screen.
#
#   bash scripts/screenshot-vx32.sh [--empty | --fixture] [--zoom X Y MILES]
#                                   [--help-topic TITLE] [BUILD_FOLDER [OUT_FOLDER]]
#
# BUILD_FOLDER (default build-test) holds the built VX32 and vx_screen_grab (a target of the
# tests); OUT_FOLDER (default BUILD_FOLDER/screenshots, outside the repository's files) gets:
#   vx32.png         the screen with openbox
#   vx32-no-wm.png   the screen without a window manager
#   state.txt        "screen WxH", "wm-state <the frame's _NET_WM_STATE>",
#                    "no-wm-geometry WxH+X+Y" (the frame's place without a window manager) and
#                    "title-wm <title>", "title-no-wm <title>" (the frame's _NET_WM_NAME)
# The program folder gets the demo map (scripts/build-demo.sh) unless --empty is given; with
# --fixture it gets instead the map "Fixture" of one-way streets (codes 1 and 2 drawn from
# west to east and from south to north, and a two-way street) with a point of each of the
# default point types 0 to 13 (imported through the command file), and the demo's symbol file.
# The program runs with an answer script that draws the whole map (Draw Overall Map) and answers
# every box with its default; with --zoom, the command file "@ZOOM X Y MILES" (map units, a
# window MILES wide about them) then sets the window; with --help-topic, Help, Contents then
# shows the topic TITLE of the demo's help file, and the picture is taken with the report
# window over the map (no text display program is found, so the program's own window shows it).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
empty=0
fixture=0
zoom=""
help_topic=""
while [ $# -gt 0 ]; do
    case "$1" in
    --empty) empty=1 ;;
    --fixture) fixture=1 ;;
    --zoom)
        zoom="$2 $3 $4"
        shift 3
        ;;
    --help-topic)
        help_topic="$2"
        shift
        ;;
    *) break ;;
    esac
    shift
done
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
if [ "$fixture" = 1 ]; then
    # Streets in map units about (1,000,000,000, 1,000,000,000), 100 map units (0.8 m) apart
    # from the next pixel at half a mile on 1,000 pixels; the 25 fields of mapdata/line_import.h.
    street() { # name traffic x1 y1 x2 y2
        printf '"%s",0,0,"",0,0,3,0,0,0,%s,0,0,0,0,,,"","",%s,%s,%s,%s,"",""\r\n' "$@"
    }
    {
        street "ONE WAY EAST" 1 999960000 1000025000 1000040000 1000025000
        street "ONE WAY WEST" 2 999960000 1000012000 1000040000 1000012000
        street "ONE WAY NORTH" 1 1000035000 999985000 1000035000 1000030000
        street "TWO WAY ST" 3 999960000 999990000 1000030000 999990000
    } >"$work/streets.txt"
    types=(city airport building cemetery church park hospital school water land oilfield
        other zip user)
    for i in "${!types[@]}"; do
        printf '"%s",%s,%d,%d\r\n' "${types[$i]^^}" "${types[$i]}" $((999958000 + 6000 * i)) \
            $((999979000 - 8000 * (i % 2)))
    done >"$work/points.txt"
    vxmap="$build/mapdata/tool/vxmap"
    (cd "$work/prog" && "$vxmap" create Fixture && "$vxmap" import Fixture "$work/streets.txt" &&
        "$vxmap" sort Fixture && "$vxmap" index Fixture &&
        "$build/project/tool/vxproject" Default.PJ1 Fixture) >"$work/demo.txt" 2>&1 ||
        { cat "$work/demo.txt" >&2; exit 1; }
    cp "$root/resources/demo/Vx32.tok" "$work/prog/"
elif [ "$empty" = 0 ]; then
    "$root/scripts/build-demo.sh" "$build" "$work/prog" >"$work/demo.txt" 2>&1 ||
        { cat "$work/demo.txt" >&2; exit 1; }
fi
printf 'wait 1000\ncommand 32796\n' >"$work/answers.txt"
if [ -n "$help_topic" ]; then
    # Help, Contents: the topic chosen, then the list (offered again) cancelled.
    printf 'command 32899\nset 1290 %s\npress OK\npress CANCEL\n' "$help_topic" >>"$work/answers.txt"
fi
rm -f "$out/state.txt"
: >"$work/commands.txt"
if [ "$fixture" = 1 ]; then
    # Name, display type, X and Y: fields 1, 2, 3 and 4 of each point's line.
    printf '@SET_IMPORT_POINTS\n1 0 0\n2\n0 0 0 0\n0 0 3 4\n0 0 0\n1\n' >>"$work/commands.txt"
    printf '@IMPORT_POINTS\n%s\n1\n@DRAW_MAP 1\n' "$work/points.txt" >>"$work/commands.txt"
fi
if [ -n "$zoom" ]; then
    echo "@ZOOM $zoom" >>"$work/commands.txt"
fi
if [ -s "$work/commands.txt" ]; then
    # The project reads its input file "Vx32.TXT" in the program folder (its path at byte
    # 23112 of the project, 256 bytes) with the remote switch (byte 23849) on.
    project="$work/prog/Default.PJ1"
    dd if=/dev/zero of="$project" bs=1 seek=23112 count=256 conv=notrunc status=none
    printf '%s' "$work/prog/Vx32.TXT" | dd of="$project" bs=1 seek=23112 conv=notrunc status=none
    printf '\001' | dd of="$project" bs=1 seek=23849 conv=notrunc status=none
fi

# One screenshot on the display of xvfb-run; $1 "wm" starts openbox first, $1 "no-wm" does not.
cat >"$work/shot.sh" <<'SHOT'
#!/usr/bin/env bash
set -euo pipefail
mode="$1" work="$2" out="$3" vx32="$4" grab="$5" root="$6" help_topic="$7"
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
# Drawn: "status 0 Ready" on a line after the line "command 32796" (the Ready lines of the
# start come before it).
for _ in $(seq 1200); do
    if awk '$0 == "command 32796" { c = 1 } c && $0 == "status 0 Ready" { f = 1 }
            END { exit !f }' "$work/transcript-$mode.txt"; then
        ready=1
        break
    fi
    sleep 0.1
done
# The command file, handed over as writers do: run once the program has taken it and drawn
# again (another idle message after it is gone).
if [ -s "$work/commands.txt" ]; then
    cp "$work/commands.txt" "$work/commands.tmp"
    mv "$work/commands.tmp" "$work/prog/Vx32.TXT"
    for _ in $(seq 600); do [ -e "$work/prog/Vx32.TXT" ] || break; sleep 0.1; done
    before="$(grep -c '^status 0 Ready$' "$work/transcript-$mode.txt" || true)"
    for _ in $(seq 600); do
        [ "$(grep -c '^status 0 Ready$' "$work/transcript-$mode.txt" || true)" -gt "$before" ] &&
            break
        sleep 0.1
    done
fi
# The report window: its text has been shown.
if [ -n "$help_topic" ]; then
    for _ in $(seq 600); do
        grep -q '^text-window ' "$work/transcript-$mode.txt" && break
        sleep 0.1
    done
fi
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
title="$(xprop -id "$frame" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME([A-Z0-9_]*) = "\(.*\)"$/\1/p')"
echo "title-$mode $title" >>"$out/state.txt"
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
        bash "$work/shot.sh" "$mode" "$work" "$out" "$vx32" "$grab" "$root" "$help_topic"
done
mv "$out/vx32-wm.png" "$out/vx32.png"
cat "$out/state.txt"
echo "Screenshots: $out/vx32.png $out/vx32-no-wm.png"
