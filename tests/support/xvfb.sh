# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the tests that run the real program on a virtual X server (start_x gives each its
# session), by scripts/test-windows.sh for the display the Windows tests run on under Wine, and
# by those tests for their waits. Every wait is for an event, with a bound: a window (window), a
# state (until_true), the program's and the window manager's answer after a click (settled),
# never a pause of a fixed length.
#
# skip_without TOOL...: ends the test as skipped (status 77) when one of the tools is missing.
skip_without() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "skipped: $tool is not installed"
            exit 77
        fi
    done
}

# use_work_folder: makes the test's temporary folder, $work, and its list of started processes,
# $pids; when the test ends, every process in the list is stopped and the folder removed.
use_work_folder() {
    work=$(mktemp -d)
    pids=()
    trap 'for pid in "${pids[@]}"; do stop_process "$pid"; done; rm -rf "$work"' EXIT
}

# fail MESSAGE: ends the test as failed, with MESSAGE and every log in $work. A test that says
# more defines its own after sourcing this file.
fail() {
    echo "FAIL: $*" >&2
    for log in "$work"/*.log; do [ -f "$log" ] && sed "s|^|$(basename "$log"): |" "$log" >&2; done
    exit 1
}

# stop_process PID: asks a child to end, and kills it when it has not ended within five seconds,
# so that a cleanup never waits forever on a program stuck under a loaded machine.
stop_process() {
    local pid=$1
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# within SECONDS COMMAND...: true as soon as COMMAND succeeds, tried every tenth of a second;
# false once SECONDS have passed without. The bound is counted on the clock, not in tries, as
# a try can take long on a loaded machine.
within() {
    local end=$((SECONDS + $1))
    shift
    while :; do
        "$@" && return 0
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# until_true COMMAND...: within the bound every wait of these tests has, half a minute: long
# enough for a machine under load, and only a test that is failing waits for all of it.
until_true() { within 30 "$@"; }

# prints TEXT COMMAND...: true when COMMAND prints TEXT; positive COMMAND...: when it prints a
# number above 0. For until_true, which runs a command anew each time, where a test "$(...)"
# would look only once.
prints() {
    local text=$1
    shift
    [ "$("$@")" = "$text" ]
}
positive() { [ "$("$@")" -gt 0 ]; }

# caption_on X Y: whether the main window's button whose cell starts at X Y on the screen is
# painted (its grey face inside the bevel) with a caption that reads as black (every channel
# below 0x40), not engraved in grey as the caption of a button that takes no input.
caption_on() {
    local pixels
    pixels=$(import -window root -crop "61x15+$(($1 + 4))+$(($2 + 3))" +repage -depth 8 txt:- 2>/dev/null)
    grep -qi '#C0C0C0' <<<"$pixels" && grep -qiE '#([0-3][0-9A-F]){3}' <<<"$pixels"
}

# window_now TITLE: the id of the one visible window whose title matches, if it is there and,
# under a window manager, managed by it (the manager has set its WM_STATE).
window_now() {
    local id
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) || true
    [ -n "$id" ] || return 1
    [ "${x_wm:-none}" = none ] || xprop -id "$id" WM_STATE 2>/dev/null | grep -q 'window state' ||
        return 1
    echo "$id"
}

# window TITLE: window_now, waiting for it; 1 when none comes.
window() {
    until_true window_now "$1" >/dev/null || return 1
    window_now "$1"
}

# answers WINDOW: true once the program that owns WINDOW has handled every click, key and
# request sent to it before (or the window is gone, as a click may close it), and under a window
# manager once the manager has too (x-ping); false when either does not answer within half a
# minute. A click or a key is followed by this instead of a pause, and so is a look for what
# must not have happened.
answers() {
    local status=0
    "${TARVEX_X_PING:?the X tests need TARVEX_X_PING, the path of the x-ping tool}" "$1" \
        2>/dev/null || status=$?
    [ "$status" = 0 ] || [ "$status" = 3 ] || return 1
    [ "${x_wm:-none}" = none ] || "$TARVEX_X_PING" --window-manager
}

# settled WINDOW: answers, calling fail() when there is no answer.
settled() {
    answers "$1" || fail "window $1 or the window manager did not answer"
}

# ended PID: true once the process has ended.
ended() { ! kill -0 "$1" 2>/dev/null; }

# start_xvfb WORK: starts Xvfb on a display number nobody uses (Xvfb picks it and writes it once
# it is ready), exports DISPLAY and sets xvfb_pid; calls the caller's fail() when no server comes.
start_xvfb() {
    local work=$1
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    until_true xvfb_ready "$work" || fail "Xvfb gave no display number"
    DISPLAY=":$(head -n1 "$work/display")"
    export DISPLAY
}

# xvfb_ready WORK: whether the Xvfb of start_xvfb has written its display number; fail() when
# it has ended instead.
xvfb_ready() {
    [ -s "$1/display" ] && return 0
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$1/xvfb.log")"
    return 1
}

# start_x [openbox]: the session every X test runs in, on a display of its own: Xvfb, stopped with
# the test; none of the platform or Wayland choices of whoever started the test; a runtime folder
# of its own, as a desktop session has one; with openbox, the window manager, once it has taken
# the screen (it manages only windows mapped after that). Sets x_wm to openbox or none. Needs
# use_work_folder first.
start_x() {
    x_wm=${1:-none}
    start_xvfb "$work"
    pids+=("$xvfb_pid")
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    [ "$x_wm" = openbox ] || return 0
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    until_true window_manager_running || fail "openbox did not start"
}
window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
