#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A normal run (run mode 2) of the installed Windows program under Wine, on the X display of the
# test run, with the real "windows" platform plugin: the main window appears. Its screenshot is
# saved as SCREENSHOT (the README shows it); the Help button opens the help viewer.
#   window_run_test.sh WINE_RUN ZIP SCREENSHOT
WINE_RUN=$1 ZIP=$2 SCREENSHOT=$3
source "$(dirname "$0")/lib.sh"
[ -n "${DISPLAY:-}" ] || fail "no X display (the test command runs the tests on Xvfb)"

term=$(make_terminal "WINDOW-$$")
write_ini "$term/Tarvex.ini" 2 'C:\Archive'
echo part >"$term/7decode/a.7pl"
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "${help:-}" ] && kill "$(xdotool getwindowpid "$help")" 2>/dev/null; rm -rf "$term"' EXIT

unset QT_QPA_PLATFORM
"$WINE_RUN" "$term/tarvex.exe" &
pid=$!
window=
for _ in $(seq 120); do
    window=$(xdotool search --onlyvisible --name '^TARVEX' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended without showing its window"
    sleep 0.5
done
[ -n "$window" ] || fail "no TARVEX window appeared"
sleep 2  # the start-up run's status line
# The main window is 4275 x 2895 twips (285 x 193 pixels), at Left 660, Top 435 twips, with no
# title bar.
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "${WIDTH}x${HEIGHT}" = 285x193 ] || fail "the main window is ${WIDTH}x${HEIGHT}, not 285x193"
[ "$X,$Y" = 44,29 ] || fail "the main window stands at $X,$Y, not 44,29"
mkdir -p "$(dirname "$SCREENSHOT")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$SCREENSHOT"
[ -s "$SCREENSHOT" ] || fail "no screenshot"
kill -0 "$pid" || fail "the program ended in run mode 2"

# The Help button (left 2040, top 1320 twips) starts tarvex-help.exe from the
# program's folder with the help file.
xdotool mousemove --sync $((X + 136 + 30)) $((Y + 88 + 10)) click 1
help=
for _ in $(seq 60); do
    help=$(xdotool search --onlyvisible --name '^TARVEX Help$' 2>/dev/null | head -n 1) && [ -n "$help" ] && break
    sleep 0.5
done
[ -n "$help" ] || fail "the Help button opened no help window"
echo "window run: main window shown, screenshot in $SCREENSHOT; the help opened"
