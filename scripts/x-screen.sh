# What the screenshot scripts share (scripts/screenshot-vx32.sh, scripts/screenshot-dialogs.sh):
# sourced by them, never run on its own.

# need_built "TARGETS" FILE...: each FILE is a built program; else says which targets to build.
need_built() {
    local targets="$1"
    shift
    for tool in "$@"; do
        if [ ! -x "$tool" ]; then
            echo "No $tool: build the targets $targets first." >&2
            exit 1
        fi
    done
}

# need_commands COMMAND...: each command is installed; else points at scripts/install-deps.sh.
need_commands() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "No $tool: run scripts/install-deps.sh first." >&2
            exit 1
        fi
    done
}

# start_openbox LOG: starts the window manager openbox on the display named by DISPLAY, its
# output into LOG, sets wm_pid and returns once it is up: when it names its check window on the
# root window (or after 30 seconds).
start_openbox() {
    openbox >"$1" 2>&1 &
    wm_pid=$!
    for _ in $(seq 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
}
