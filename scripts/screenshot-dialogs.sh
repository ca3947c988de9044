#!/usr/bin/env bash
# Takes pictures of every dialog of the programs as a person sees them, on a virtual X screen
# (Xvfb, 1024 x 768) with the window manager openbox, so that each shows in its frame with its
# title:
#
#   bash scripts/screenshot-dialogs.sh [BUILD_FOLDER [OUT_FOLDER]]
#
# BUILD_FOLDER (default build-test) holds the built vx_dialog_shots, fleetor_dialog_shots,
# Fleetor and vx_screen_grab (targets of the tests); OUT_FOLDER (default
# BUILD_FOLDER/dialog-shots) gets:
#   vx32-ID.png          each dialog table of the map program, built as the program builds it
#   vx32-options-N.png   the Options sheet on page N (0 "Points" .. 5 "Misc.")
#   vx32-picklist.png    a pick list of 300 items; vx32-picklist-large.png the same made larger
#   vx32-font-style.png  "Font/Style Edit" (138) opened on the default project's first street
#                        names (face "Arial"); vx32-font-color.png the short form (148) on its
#                        first highway sign
#   vx32-import-points.png  "Import Points" (187) as the program opens it, nothing chosen yet
#   fleetor-ID.png       each dialog table of the position server
#   fleetor.png          the screen with the position server's window as it opens, its server
#                        started (File, Start UDP Server) so that its log shows lines
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build-test}" && pwd)"
out="${2:-$build/dialog-shots}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
vx_shots="$build/tests/app/e2e/vx_dialog_shots"
fleetor_shots="$build/tests/posserver/fleetor_dialog_shots"
fleetor="$build/posserver/Fleetor"
grab="$build/tests/app/e2e/vx_screen_grab"
. "$root/scripts/x-screen.sh"
need_built "vx_dialog_shots, fleetor_dialog_shots, Fleetor and vx_screen_grab in $build" \
    "$vx_shots" "$fleetor_shots" "$fleetor" "$grab"
need_commands Xvfb xvfb-run openbox xprop

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/vx32" "$work/windir"
printf 'command 32771\npress OK\n' >"$work/fleetor-answers.txt"

cat >"$work/shots.sh" <<'SHOTS'
#!/usr/bin/env bash
set -euo pipefail
work="$1" out="$2" vx_shots="$3" fleetor_shots="$4" fleetor="$5" grab="$6" root="$7"
. "$root/scripts/x-screen.sh"
start_openbox "$work/openbox.txt"
# A sanitizer build's leak report at exit would fail a run whose pictures are all written.
export ASAN_OPTIONS=detect_leaks=0
(cd "$work/vx32" && "$vx_shots" "$out")
"$fleetor_shots" "$out"
: >"$work/fleetor-transcript.txt"
WINDIR="$work/windir" VX_ANSWER_SCRIPT="$work/fleetor-answers.txt" \
    VX_TRANSCRIPT="$work/fleetor-transcript.txt" QT_QPA_PLATFORM=xcb \
    "$fleetor" >"$work/fleetor.txt" 2>&1 &
fleetor_pid=$!
for _ in $(seq 300); do
    grep -q '^log ' "$work/fleetor-transcript.txt" && break
    sleep 0.1
done
sleep 1
"$grab" "$out/fleetor.png"
kill -TERM "$fleetor_pid" 2>/dev/null || true
wait "$fleetor_pid" 2>/dev/null || true
kill -TERM "$wm_pid" 2>/dev/null || true
wait "$wm_pid" 2>/dev/null || true
SHOTS

xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    bash "$work/shots.sh" "$work" "$out" "$vx_shots" "$fleetor_shots" "$fleetor" "$grab" "$root"
echo "Pictures: $out"
