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
start_x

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

weston --backend=headless-backend.so --socket=tarvex-test --idle-time=0 >"$work/weston.log" 2>&1 &
pids+=($!)
if ! until_true test -S "$XDG_RUNTIME_DIR/tarvex-test"; then
    echo "skipped: weston's headless compositor did not start: $(tail -n3 "$work/weston.log")"
    exit 77
fi
export WAYLAND_DISPLAY=tarvex-test XDG_SESSION_TYPE=wayland

# on_x: whether the main window is on the X server.
on_x() { xdotool search --name '^TARVEX$' >/dev/null 2>&1; }

# A Wayland session with DISPLAY set: the window is on X.
"$term/tarvex" >"$work/wayland-session.log" 2>&1 &
run=$!
pids+=("$run")
until_true on_x || fail "in a Wayland session with DISPLAY set the window did not open on X"
stop_process "$run"

# The user's own choice stands: on Wayland, nothing on X, and the run goes on. The Wayland
# client library logs what the program asks of the compositor: the main window is up once its
# title is set and a picture of it committed, or as soon as it shows on X instead.
QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$term/tarvex" >"$work/user-choice.log" 2>&1 &
run=$!
pids+=("$run")
# shellcheck disable=SC2317 # called through until_true
on_wayland() {
    grep -q 'xdg_toplevel@[0-9]*\.set_title("TARVEX")' "$work/user-choice.log" &&
        grep -q 'wl_surface@[0-9]*\.attach(wl_buffer@' "$work/user-choice.log"
}
shown_somewhere() { on_wayland || on_x || ended "$run"; }
until_true shown_somewhere || fail "the run on the Wayland platform the user chose showed no window"
kill -0 "$run" 2>/dev/null || fail "the run on the Wayland platform the user chose ended"
! xdotool search --name '^TARVEX$' >/dev/null 2>&1 ||
    fail "the run opened its window on X although the user chose Wayland"
echo "ok: no display gives one line and status 2; DISPLAY wins in a Wayland session unless the user chose"
