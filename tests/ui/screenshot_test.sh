#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program on a virtual X server in a made-up terminal directory and checks its
# main window there, under a window manager (openbox) as on every desktop: it appears, measures
# 285 x 193, and keeps its place and size when "On Top" is clicked twice, which the window
# manager records in the window's state. With --update it saves the window's picture as
# docs/screenshot.png.
#
# Usage: screenshot_test.sh PATH_TO_TARVEX [--update]
# Exits 77 (skipped) when the X tools it needs are not installed.
set -euo pipefail
. "$(dirname "$0")/../support/xvfb.sh"
# shellcheck source=scripts/tarvex-ini.sh
. "$(dirname "$0")/../../scripts/tarvex-ini.sh"
# shellcheck source=tests/ui/picture_terminal.sh
. "$(dirname "$0")/picture_terminal.sh"

program=${1:?usage: screenshot_test.sh PATH_TO_TARVEX [--update]}
update=${2:-}
docs="$(cd "$(dirname "$0")/../.." && pwd)/docs"

skip_without Xvfb openbox xdotool xprop import convert

use_work_folder
start_x openbox

term="$work/terminal"
picture_terminal "$term" "$program" $'7PLUS information file\n'

(cd "$term" && exec ./tarvex) >"$work/tarvex.log" 2>&1 &
tarvex_pid=$!
pids+=("$tarvex_pid")

# The main window, once the window manager has it; after an "On Top" click it is mapped anew.
main=$(window '^TARVEX$') || fail "the main window did not appear"
geometry() {
    xdotool getwindowgeometry --shell "$main" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' '
}
# The colour of one pixel of the screen.
pixel() {
    import -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- 2>/dev/null |
        sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p'
}

start=$(geometry)
eval "$start"
echo "main window: $start"
[ "$WIDTH" = 285 ] && [ "$HEIGHT" = 193 ] || fail "the main window is ${WIDTH}x${HEIGHT}, not 285x193"

# Wait until it is painted: the grey face between the list and the buttons.
until_true prints C0C0C0 pixel $((X + 132)) $((Y + 100)) || fail "the window's face is not light grey"

import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/screenshot.png"

# "On Top" twice: the window comes back where it was, the same size, and the window manager
# records the change in the window's state.
state() {
    if xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; then echo above; else echo normal; fi
}
for want in above normal; do
    xdotool mousemove $((X + 3120 / 15 + 30)) $((Y + 2040 / 15 + 10)) click 1
    settled "$main"
    main=$(window '^TARVEX$') || fail "the main window is gone after On Top ($want)"
    until_true prints "$want" state || fail "On Top did not make the window $want"
    after=$(geometry)
    [ "$after" = "$start" ] || fail "On Top ($want) left the window at $after; it was at $start"
done

kill -0 "$tarvex_pid" 2>/dev/null || fail "the program ended by itself"

if [ "$update" = "--update" ]; then
    mkdir -p "$docs"
    cp "$work/screenshot.png" "$docs/screenshot.png"
    echo "saved $docs/screenshot.png"
fi
echo "PASS"
