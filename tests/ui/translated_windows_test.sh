#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program in a German session (LANG=de_DE.UTF-8) on a virtual X server under a
# window manager, opens each of its windows with the mouse as a user does and checks that each
# comes with its German title: the setup dialog, the about box, the information-file viewer
# and the help viewer, which shows the German help beside the English one. With --update it
# saves each window's picture as docs/screenshot-de*.png, beside the English docs/screenshot.png.
#
# Usage: translated_windows_test.sh PATH_TO_TARVEX PATH_TO_HELP_FILES [--update]
# Exits 77 (skipped) when the X tools it needs are not installed.
set -euo pipefail
. "$(dirname "$0")/../support/xvfb.sh"
# shellcheck source=scripts/tarvex-ini.sh
. "$(dirname "$0")/../../scripts/tarvex-ini.sh"
# shellcheck source=tests/ui/picture_terminal.sh
. "$(dirname "$0")/picture_terminal.sh"

program=${1:?usage: translated_windows_test.sh PATH_TO_TARVEX PATH_TO_HELP_FILES [--update]}
help_files=${2:?usage: translated_windows_test.sh PATH_TO_TARVEX PATH_TO_HELP_FILES [--update]}
update=${3:-}
docs="$(cd "$(dirname "$0")/../.." && pwd)/docs"

skip_without Xvfb openbox xdotool xprop xwininfo import

use_work_folder
start_x openbox

# The terminal directory, with the help files as tarvex-setup links them.
term="$work/terminal"
picture_terminal "$term" "$program" $'go_info. linux.inf\r\nLinux 7PLUS-Archiv von DL1ABC\r\n'
for help in "$help_files"/tarvex*.hlp; do ln -s "$(readlink -f "$help")" "$term/${help##*/}"; done

(cd "$term" && exec env LANG=de_DE.UTF-8 LC_ALL= LC_MESSAGES= LANGUAGE= ./tarvex) \
    >"$work/tarvex.log" 2>&1 &
tarvex_pid=$!
pids+=("$tarvex_pid")

# The colour of one pixel of the screen.
pixel() {
    import -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- 2>/dev/null |
        sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p'
}
# inside TITLE: ID, X, Y, WIDTH and HEIGHT of the window's inside; the program may map a window
# anew, so it is looked up by its title each time.
# xwininfo tells where the inside of a framed window lies on the screen.
inside() {
    ID=$(window "$1") || fail "no window '$1'"
    eval "$(xwininfo -id "$ID" | awk '/Absolute upper-left X:/ { print "X=" $4 }
        /Absolute upper-left Y:/ { print "Y=" $4 } /Width:/ { print "WIDTH=" $2 }
        /Height:/ { print "HEIGHT=" $2 }')"
}
# shoot TITLE NAME: the window's inside, as docs/NAME would hold it, once its face is painted.
shoot() {
    local ID X Y WIDTH HEIGHT
    inside "$1"
    settled "$ID"
    until_true prints C0C0C0 pixel $((X + 3)) $((Y + 3)) || fail "$2: the window's face is not grey"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/$2"
}
# click TITLE LEFT TOP [BUTTON]: a click a few pixels inside twips LEFT, TOP of the window.
click() {
    local ID X Y WIDTH HEIGHT
    inside "$1"
    xdotool mousemove $((X + $2 / 15 + 10)) $((Y + $3 / 15 + 8)) click "${4:-1}"
    answers "$ID" 2>/dev/null || true  # a click that closes its window leaves none to answer
}
# escape TITLE: Escape, once the window is there and has the keyboard, as a new window has.
escape() {
    local ID X Y WIDTH HEIGHT
    inside "$1"
    settled "$ID"
    xdotool key Escape
}
closed() { ! window_now "$1" >/dev/null; }
gone() { until_true closed "$1" || fail "the window '$1' did not close"; }

# Each window in German: the main window, the setup dialog from Einrichten, the about box
# from Über, the viewer from the right button over the listed information files, and the help
# viewer from Hilfe.
# The start-up run is over, and the status line shows the listing of 7decode, once the buttons
# are on again.
inside '^TARVEX$'
until_true caption_on $((X + 3120 / 15)) $((Y + 1680 / 15)) ||
    fail "the main window's buttons did not come on after the start-up run"
shoot '^TARVEX$' screenshot-de.png

click '^TARVEX$' 2040 1680 # Einrichten
window '^TARVEX Einstellungen$' >/dev/null || fail "the setup dialog did not appear with its German title"
shoot '^TARVEX Einstellungen$' screenshot-de-setup.png
click '^TARVEX Einstellungen$' 2280 1860 # Abbrechen
gone '^TARVEX Einstellungen$'

click '^TARVEX$' 3120 1320 # Über
window '^Über TARVEX$' >/dev/null || fail "the about box did not appear with its German title"
shoot '^Über TARVEX$' screenshot-de-about.png
escape '^Über TARVEX$'
gone '^Über TARVEX$'

click '^TARVEX$' 3120 960 # Info-Dateien
click '^TARVEX$' 120 600 3
window '^TARVEX Info-Datei$' >/dev/null || fail "the viewer did not appear with its German title"
shoot '^TARVEX Info-Datei$' screenshot-de-viewer.png
escape '^TARVEX Info-Datei$'
gone '^TARVEX Info-Datei$'

click '^TARVEX$' 2040 1320 # Hilfe
window '^TARVEX-Hilfe$' >/dev/null || fail "the help viewer did not appear with its German title"
escape '^TARVEX-Hilfe$'
gone '^TARVEX-Hilfe$'

kill -0 "$tarvex_pid" 2>/dev/null || fail "the program ended by itself"

if [ "$update" = "--update" ]; then
    for picture in screenshot-de.png screenshot-de-setup.png screenshot-de-about.png \
        screenshot-de-viewer.png; do
        cp "$work/$picture" "$docs/$picture"
        echo "saved $docs/$picture"
    done
fi
echo "PASS"
