# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the tests that run the real program on a virtual X server, and by
# scripts/test-windows.sh for the display the Windows tests run on under Wine.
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

# window TITLE: the id of the one visible window whose title matches, waiting up to ten seconds
# for it.
window() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# start_xvfb WORK: starts Xvfb on a display number nobody uses (Xvfb picks it and writes it once
# it is ready), exports DISPLAY and sets xvfb_pid; calls the caller's fail() when no server comes.
start_xvfb() {
    local work=$1
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb gave no display number"
    DISPLAY=":$(head -n1 "$work/display")"
    export DISPLAY
}
