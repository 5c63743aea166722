#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Where a run with windows opens them: on X11 (XWayland) in a Wayland session when DISPLAY is
# set, on the platform the user chose when QT_QPA_PLATFORM says one, and, with a display that
# cannot be opened, nowhere: one line on standard error and status 2, never Qt's abort. The
# Wayland session is weston's headless compositor beside a virtual X server.
#
# Usage: display_test.sh PATH_TO_TARVEX
# Exits 77 (skipped) when the X tools or weston are not installed.
set -euo pipefail
. "$(dirname "$0")/../support/xvfb.sh"
# shellcheck source=scripts/tarvex-ini.sh
. "$(dirname "$0")/../../scripts/tarvex-ini.sh"

program=${1:?usage: display_test.sh PATH_TO_TARVEX}
skip_without Xvfb xdotool weston

use_work_folder

unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
term=$work/terminal
mkdir -p "$term/7decode" "$term/7plusold" "$term/mail/receive"
write_tarvex_ini "$term" RunMode=2
ln -s "$(readlink -f "$program")" "$term/tarvex"

# A display nobody serves: one line, status 2.
status=0
DISPLAY=:$((RANDOM + 20000)) "$term/tarvex" >"$work/out" 2>"$work/err" || status=$?
[ "$status" = 2 ] || fail "a display that cannot be opened ended with status $status: $(cat "$work/err")"
[ "$(wc -l <"$work/err")" = 1 ] || fail "expected one line on standard error, got: $(cat "$work/err")"
grep -q '^tarvex: no display could be opened (.*could not connect to display' "$work/err" ||
    fail "the line does not say that no display could be opened: $(cat "$work/err")"

start_xvfb "$work"
pids+=("$xvfb_pid")
weston --backend=headless-backend.so --socket=tarvex-test --idle-time=0 >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/tarvex-test" ] && break
    sleep 0.1
done
if [ ! -S "$XDG_RUNTIME_DIR/tarvex-test" ]; then
    echo "skipped: weston's headless compositor did not start: $(tail -n3 "$work/weston.log")"
    exit 77
fi
export WAYLAND_DISPLAY=tarvex-test XDG_SESSION_TYPE=wayland

# on_x: whether the main window shows on the X server within ten seconds.
on_x() {
    for _ in $(seq 100); do
        xdotool search --name '^TARVEX$' >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# A Wayland session with DISPLAY set: the window is on X.
"$term/tarvex" >"$work/wayland-session.log" 2>&1 &
run=$!
pids+=("$run")
on_x || fail "in a Wayland session with DISPLAY set the window did not open on X"
stop_process "$run"

# The user's own choice stands: on Wayland, nothing on X, and the run goes on.
QT_QPA_PLATFORM=wayland "$term/tarvex" >"$work/user-choice.log" 2>&1 &
run=$!
pids+=("$run")
sleep 3
kill -0 "$run" 2>/dev/null || fail "the run on the Wayland platform the user chose ended"
! xdotool search --name '^TARVEX$' >/dev/null 2>&1 ||
    fail "the run opened its window on X although the user chose Wayland"
echo "ok: no display gives one line and status 2; DISPLAY wins in a Wayland session unless the user chose"
