#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A normal run (run mode 2) of the installed Windows program under Wine, on the X display of the
# test run, with the real "windows" platform plugin: the main window appears. Its screenshot is
# saved as SCREENSHOT (the README shows it), thin border included. The Help button opens the help
# viewer, the About button the about box and the Setup button the setup dialog in its dialog
# border, each where the design places its outer frame, and the main window is disabled for the
# system while either is open; the help viewer's whole frame stands on the screen, in its
# bottom-right corner. A second start in the same folder brings the minimized window back to the
# front, and the window under another program's window to the top of the z-order. PROBE
# (window_probe.exe) asks the system what it reports.
#   window_run_test.sh WINE_RUN ZIP SCREENSHOT PROBE
WINE_RUN=$1 ZIP=$2 SCREENSHOT=$3 PROBE=$4
# The waits of the X tests (within, until_true); lib.sh's fail() replaces theirs.
# shellcheck source=tests/support/xvfb.sh
source "$(dirname "$0")/../support/xvfb.sh"
source "$(dirname "$0")/lib.sh"
[ -n "${DISPLAY:-}" ] || fail "no X display (the test command runs the tests on Xvfb)"

term=$(make_terminal "WINDOW-$$")
write_tarvex_ini "$term" YourCall=dl1abc RunMode=2 MovedPath='C:\Archive' \
    KillUnDecoded=1 MoveArchives=1
echo part >"$term/7decode/a.7pl"
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "${help:-}" ] && kill "$(xdotool getwindowpid "$help")" 2>/dev/null; [ -n "${other:-}" ] && kill "$other" 2>/dev/null; rm -rf "$term"' EXIT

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
# The main window's client area is 4275 x 2895 twips (285 x 193 pixels); Windows gives it a thin
# border of one pixel and no title bar, and its outer corner stands at Left 660, Top 435 twips.
eval "$(xdotool getwindowgeometry --shell "$window")"
# The start-up run is over, and its status line shown, once the buttons are on again (the client
# area starts inside the border).
until_true caption_on $((X + 1 + 3120 / 15)) $((Y + 1 + 1680 / 15)) ||
    fail "the main window's buttons did not come on after the start-up run"
[ "${WIDTH}x${HEIGHT}" = 287x195 ] || fail "the main window is ${WIDTH}x${HEIGHT}, not 287x195"
[ "$X,$Y" = 44,29 ] || fail "the main window stands at $X,$Y, not 44,29"
mkdir -p "$(dirname "$SCREENSHOT")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$SCREENSHOT"
[ -s "$SCREENSHOT" ] || fail "no screenshot"
# Windows draws the border in the system's window-frame colour, all round; the client area
# starts inside it with the panel's own bevel.
frame=$("$WINE_RUN" reg query 'HKCU\Control Panel\Colors' /v WindowFrame 2>/dev/null |
    tr -d '\r' | awk '$1 == "WindowFrame" { print "srgb(" $3 "," $4 "," $5 ")" }')
[ -n "$frame" ] || fail "no window-frame colour in the registry"
pixel() { convert "$SCREENSHOT" -format "%[pixel:p{$1,$2}]" info:; }
for at in "0 0" "$((WIDTH / 2)) 0" "$((WIDTH - 1)) $((HEIGHT / 2))" "0 $((HEIGHT - 1))"; do
    colour=$(pixel $at)
    [ "$colour" = "$frame" ] || fail "the border at ($at) is $colour, not the frame colour $frame"
done
[ "$(pixel 1 1)" != "$frame" ] || fail "the border is wider than one pixel"
kill -0 "$pid" || fail "the program ended in run mode 2"

# wait_window TITLE: the id of the visible window with that title, once it is there.
wait_window() {
    local found
    for _ in $(seq 60); do
        found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) &&
            [ -n "$found" ] && { echo "$found"; return; }
        sleep 0.5
    done
    fail "no window \"$1\" appeared"
}
# click LEFT TOP: a click 30 x 10 pixels inside the main window's button at LEFT, TOP twips.
click() { xdotool mousemove --sync $((X + 1 + $1 / 15 + 30)) $((Y + 1 + $2 / 15 + 10)) click 1; }

# probe ARGUMENTS...: what the system reports (see WindowProbe.cpp).
probe() { "$WINE_RUN" "$PROBE" "$@" | tr -d '\r'; }

# On Top changes only the window's place in the z-order: the frame stays where it is.
click 3120 2040
until_true prints 1 probe topmost TARVEX || fail "On Top did not keep the main window on top"
eval "$(xdotool getwindowgeometry --shell "$window" | sed 's/^/ONTOP_/')"
[ "$ONTOP_X,$ONTOP_Y ${ONTOP_WIDTH}x$ONTOP_HEIGHT" = "$X,$Y ${WIDTH}x$HEIGHT" ] ||
    fail "On Top moved the main window to $ONTOP_X,$ONTOP_Y ${ONTOP_WIDTH}x$ONTOP_HEIGHT"

read -r screen_width screen_height < <(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')

# The Help button starts tarvex-help.exe from TARVEX's own folder with the help file. Its outer
# frame, as the system has it, stands in the screen's bottom-right corner, wholly on the screen.
click 2040 1320
help=$(wait_window "TARVEX Help")
expected="$screen_width $screen_height"
# shellcheck disable=SC2317 # called through until_true
help_in_corner() {
    read -r left top right bottom < <(probe rect "TARVEX Help")
    [ "$right $bottom" = "$expected" ]
}
until_true help_in_corner || true
[ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right $bottom" = "$expected" ] ||
    fail "the help viewer's outer frame is $left,$top to $right,$bottom, not in the corner $expected of the screen"
# expect_enabled STATE WHEN: the main window is enabled (1) or not (0) for the system.
expect_enabled() {
    until_true prints "$1" probe enabled TARVEX ||
        fail "$2 the system reports the main window's enabled state as '$(probe enabled TARVEX)', not $1"
}
# no_window TITLE: whether the system has no window of that title.
no_window() { ! probe rect "$1" >/dev/null; }
# escape_closes WHAT TITLE ID: Escape, typed once the system has the window in front (a key that
# comes before goes to the window that was), closes it.
escape_closes() {
    xdotool windowactivate --sync "$3" 2>/dev/null || true
    until_true prints "$2" probe foreground || fail "$1 did not come to the front"
    xdotool key --window "$3" Escape
    until_true no_window "$2" || fail "Escape did not close $1"
}
expect_enabled 1 "with no other window open"

# The about box's outer frame stands 1695 by 1620 twips from the screen's corner.
click 3120 1320
about=$(wait_window "About TARVEX")
expect_enabled 0 "while the about box is open"
read -r left top _ _ < <(probe rect "About TARVEX")
[ "$left,$top" = 113,108 ] || fail "the about box's outer frame stands at $left,$top, not 113,108"
escape_closes "the about box" "About TARVEX" "$about"
expect_enabled 1 "once the about box is closed"

# The setup dialog: its design size, 5895 x 2235 twips (393 x 149 pixels), plus its dialog border
# (SM_CXDLGFRAME, SM_CYDLGFRAME: 3 pixels), centred on the screen. Wine leaves the drawing of
# such a frame to the window manager (there is none here), so the X window is the client area.
click 2040 1680
setup=$(wait_window "TARVEX Setup")
expect_enabled 0 "while the setup dialog is open"
eval "$(xdotool getwindowgeometry --shell "$setup" | sed 's/^/SETUP_/')"
[ "${SETUP_WIDTH}x${SETUP_HEIGHT}" = 393x149 ] ||
    fail "the setup dialog's client area is ${SETUP_WIDTH}x${SETUP_HEIGHT}, not 393x149"
read -r left top right bottom < <(probe rect "TARVEX Setup")
expected="$((screen_width / 2 - 399 / 2)),$((screen_height / 2 - 155 / 2)) 399x155"
[ "$left,$top $((right - left))x$((bottom - top))" = "$expected" ] ||
    fail "the setup dialog's outer frame is $left,$top $((right - left))x$((bottom - top)), not $expected"
[ "$SETUP_X,$SETUP_Y" = "$((left + 3)),$((top + 3))" ] ||
    fail "the setup dialog's client area stands at $SETUP_X,$SETUP_Y, not inside its border"
escape_closes "the setup dialog" "TARVEX Setup" "$setup"
expect_enabled 1 "once the setup dialog is cancelled"

# Minimized, the window is not in front; a second start, as from Explorer, ends with status 3 and
# its line, and the running window is restored and brought to the front.
click 2040 2040
until_true prints 1 probe iconic TARVEX || fail "Minimize did not minimize the main window"
status=0
second=$("$WINE_RUN" "$term/tarvex.exe" 2>&1 >/dev/null | tr -d '\r') || status=$?
[ "$status" = 3 ] || fail "a second start ended with status $status, not 3: $second"
case $second in *"another TARVEX is running in"*) ;; *) fail "a second start said: $second" ;; esac
until_true prints TARVEX probe foreground ||
    fail "after a second start the window in front is '$(probe foreground)', not TARVEX"
[ "$(probe iconic TARVEX)" = 0 ] || fail "after a second start the main window is still minimized"

# Under another program's window (On Top released, so that the other one can cover it), a second
# start brings the window to the top of the z-order, not only into the foreground.
click 3120 2040
until_true prints 0 probe topmost TARVEX || fail "On Top, clicked again, left the main window on top"
"$WINE_RUN" notepad &
other=$!
wait_window "Untitled - Notepad" >/dev/null
until_true prints 1 probe above "Untitled - Notepad" TARVEX || fail "the other program's window is not above TARVEX"
"$WINE_RUN" "$term/tarvex.exe" >/dev/null 2>&1 || true
until_true prints 1 probe above TARVEX "Untitled - Notepad" ||
    fail "after a second start the other program's window still stands above TARVEX"
[ "$(probe foreground)" = TARVEX ] ||
    fail "after a second start the window in front is '$(probe foreground)', not TARVEX"
echo "window run: main window shown, screenshot in $SCREENSHOT; the help, the about box and the setup dialog opened in place; a second start brought the window back and to the top"
