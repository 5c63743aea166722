#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A window run (run mode 2) of the installed Windows program under Wine in a German session:
# LANG=de_DE.UTF-8, which Wine hands on to the program's Windows environment as a German
# Windows' user would have it. The setup dialog, the about box and the help viewer open from
# the main window's buttons with their German titles. The main window's picture, thin border
# included, is saved as SCREENSHOT (docs/screenshot-windows-de.png is one).
#   german_window_test.sh WINE_RUN ZIP SCREENSHOT
WINE_RUN=$1 ZIP=$2 SCREENSHOT=$3
# The waits of the X tests (until_true, caption_on); lib.sh's fail() replaces theirs.
# shellcheck source=tests/support/xvfb.sh
source "$(dirname "$0")/../support/xvfb.sh"
source "$(dirname "$0")/lib.sh"
[ -n "${DISPLAY:-}" ] || fail "no X display (the test command runs the tests on Xvfb)"

term=$(make_terminal "GERMAN-$$")
write_tarvex_ini "$term" YourCall=dl1abc RunMode=2 MovedPath='C:\Archive'
echo part >"$term/7decode/a.7pl"
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "${help:-}" ] && kill "$(xdotool getwindowpid "$help")" 2>/dev/null; rm -rf "$term"' EXIT

unset QT_QPA_PLATFORM LANGUAGE LC_ALL LC_MESSAGES
LANG=de_DE.UTF-8 "$WINE_RUN" "$term/tarvex.exe" &
pid=$!
# wait_window TITLE: the id of the visible window with that title, once it is there.
wait_window() {
    local found
    for _ in $(seq 60); do
        found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) &&
            [ -n "$found" ] && { echo "$found"; return; }
        kill -0 "$pid" 2>/dev/null || fail "the program ended while \"$1\" was awaited"
        sleep 0.5
    done
    fail "no window \"$1\" appeared"
}
window=$(wait_window TARVEX)
eval "$(xdotool getwindowgeometry --shell "$window")"
# The start-up run is over, and its status line shown, once the buttons are on again (the client
# area starts inside the border).
until_true caption_on $((X + 1 + 3120 / 15)) $((Y + 1 + 1680 / 15)) ||
    fail "the main window's buttons did not come on after the start-up run"
mkdir -p "$(dirname "$SCREENSHOT")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$SCREENSHOT"
[ -s "$SCREENSHOT" ] || fail "no screenshot"
# click LEFT TOP: a click 30 x 10 pixels inside the main window's button at LEFT, TOP twips.
click() { xdotool mousemove --sync $((X + 1 + $1 / 15 + 30)) $((Y + 1 + $2 / 15 + 10)) click 1; }
# close ID TITLE: Escape to the window, and wait until it is gone.
close() {
    xdotool windowactivate --sync "$1" 2>/dev/null || true
    xdotool key --window "$1" Escape
    for _ in $(seq 20); do
        xdotool search --onlyvisible --name "^$2\$" >/dev/null 2>&1 || return 0
        sleep 0.25
    done
    fail "the window \"$2\" did not close on Escape"
}

click 2040 1680  # Einrichten
close "$(wait_window "TARVEX Einstellungen")" "TARVEX Einstellungen"
click 3120 1320  # Über
close "$(wait_window "Über TARVEX")" "Über TARVEX"
click 2040 1320  # Hilfe
help=$(wait_window "TARVEX-Hilfe")
echo "the Windows program's windows have their German titles under a German Wine session"
