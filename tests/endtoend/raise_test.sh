#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A second start in the same terminal directory, as a second click on the menu entry makes it,
# brings the running program's minimized main window back, under a real window manager on a
# virtual X server, and ends with status 3 and one line on standard error.
#
# Usage: raise_test.sh PATH_TO_TARVEX
# Exits 77 (skipped) when the X tools it needs are not installed.
set -euo pipefail
. "$(dirname "$0")/../support/xvfb.sh"
# shellcheck source=scripts/tarvex-ini.sh
. "$(dirname "$0")/../../scripts/tarvex-ini.sh"

program=${1:?usage: raise_test.sh PATH_TO_TARVEX}
skip_without Xvfb openbox xdotool xprop

use_work_folder

start_x openbox

term=$work/terminal
mkdir -p "$term/7decode" "$term/7plusold" "$term/mail/receive"
write_tarvex_ini "$term" RunMode=1
ln -s "$(readlink -f "$program")" "$term/tarvex"

# The main window's id, once it exists (xdotool matches names without regard to case, and Qt
# has windows named "tarvex" too).
main_window() {
    local id
    for id in $(xdotool search --name '^TARVEX$' 2>/dev/null); do
        if [ "$(xdotool getwindowname "$id")" = TARVEX ]; then
            echo "$id"
            return 0
        fi
    done
}
# The state the window manager gives the main window: Normal, Iconic, or nothing yet.
state() {
    local id
    id=$(main_window)
    [ -z "$id" ] || xprop -id "$id" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'
}
wait_for_state() {
    until_true prints "$1" state || fail "the main window is '$(state)', not $1"
}

# Run mode 1: the first start stays open, minimized.
(cd "$term" && exec ./tarvex) >"$work/first.log" 2>&1 &
first=$!
pids+=("$first")
wait_for_state Iconic

status=0
(cd "$term" && timeout 60 ./tarvex) >"$work/second.out" 2>"$work/second.err" || status=$?
[ "$status" -eq 3 ] || fail "the second start ended with status $status, not 3"
[ "$(cat "$work/second.err")" = "tarvex: another TARVEX is running in $term, so this one ends without doing anything" ] ||
    fail "the second start said: $(cat "$work/second.err")"
wait_for_state Normal
kill -0 "$first" 2>/dev/null || fail "the first program ended"

# A hidden start from cron (run mode 0, no display) ends the same way but leaves the window
# alone: nothing pops up in front of the user at night.
xdotool windowminimize "$(main_window)"
wait_for_state Iconic
sed -i 's/^RunMode=1/RunMode=0/' "$term/Tarvex.ini"
status=0
(cd "$term" && env -u DISPLAY timeout 60 ./tarvex) >"$work/cron.out" 2>"$work/cron.err" || status=$?
[ "$status" -eq 3 ] || fail "the hidden start ended with status $status, not 3: $(cat "$work/cron.err")"
# A request the hidden start left, read or not: once the FIFO is empty the running program has
# taken every request, and once it answers it has acted on them, and so has the window manager.
exec {fifo}<>"$term/.tarvex.raise"
# shellcheck disable=SC2317 # called through until_true
fifo_empty() { ! read -r -t 0 -u "$fifo"; }
until_true fifo_empty || fail "the running program does not take the requests of other starts"
settled "$(main_window)"
[ "$(state)" = Iconic ] || fail "the hidden start brought the window back: it is '$(state)'"
echo "PASS"
