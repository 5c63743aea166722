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

program=${1:?usage: translated_windows_test.sh PATH_TO_TARVEX PATH_TO_HELP_FILES [--update]}
help_files=${2:?usage: translated_windows_test.sh PATH_TO_TARVEX PATH_TO_HELP_FILES [--update]}
update=${3:-}
docs="$(cd "$(dirname "$0")/../.." && pwd)/docs"

skip_without Xvfb openbox xdotool import

use_work_folder
start_xvfb "$work"
pids+=("$xvfb_pid")
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=("$!")
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

# The terminal directory: a normal run with nothing switched on, a few parts, an information
# file and an archive, and the help files as tarvex-setup links them.
term="$work/terminal"
mkdir -p "$term/7decode" "$term/7plusold" "$term/mail/receive" "$term/archive"
write_tarvex_ini "$term" RunMode=2 MovedPath="$term/archive"
for name in linux.7pl linux.p01 linux.p02 photo.7pl photo.p01 qso.err qso.cor; do
    echo "7PLUS part" >"$term/7decode/$name"
done
printf 'go_info. linux.inf\r\nLinux 7PLUS-Archiv von DL1ABC\r\n' >"$term/7decode/linux.inf"
echo "archive" >"$term/7decode/linux.zip"
ln -s "$(readlink -f "$program")" "$term/tarvex"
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
# shoot ID NAME: the window's inside, as docs/NAME would hold it, once its face is painted.
shoot() {
    local X Y WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    for _ in $(seq 100); do
        [ "$(pixel $((X + 3)) $((Y + 3)))" = C0C0C0 ] && break
        sleep 0.1
    done
    # A moment for the controls on the face.
    sleep 0.5
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/$2"
}
# click ID LEFT TOP: a click at twips LEFT, TOP of the window's inside, plus a few pixels.
click() {
    local X Y WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    xdotool mousemove $((X + $2 / 15 + 10)) $((Y + $3 / 15 + 8)) click "${4:-1}"
}
gone() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the window '$1' did not close"
}

main=$(window '^TARVEX$') || fail "the main window did not appear"
# The start-up run is over when the status line shows the listing of 7decode.
sleep 1
shoot "$main" screenshot-de.png

click "$main" 2040 1680 # Einrichten
setup=$(window '^TARVEX Einstellungen$') || fail "the setup dialog did not appear with its German title"
shoot "$setup" screenshot-de-setup.png
click "$setup" 2280 1860 # Abbrechen
gone '^TARVEX Einstellungen$'

click "$main" 3120 1320 # Über
about=$(window '^Über TARVEX$') || fail "the about box did not appear with its German title"
shoot "$about" screenshot-de-about.png
xdotool key --window "$about" Escape
gone '^Über TARVEX$'

click "$main" 3120 960 # Info-Dateien
sleep 0.5
# The right button over the listed information file shows it.
click "$main" 120 600 3
viewer=$(window '^TARVEX Info-Datei$') || fail "the viewer did not appear with its German title"
shoot "$viewer" screenshot-de-viewer.png
xdotool key --window "$viewer" Escape
gone '^TARVEX Info-Datei$'

click "$main" 2040 1320 # Hilfe
help=$(window '^TARVEX-Hilfe$') || fail "the help viewer did not appear with its German title"
xdotool key --window "$help" Escape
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
