#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the real program on a virtual X server, without a window manager or under openbox, and
# uses its windows as a user does: closes each through the window system (a WM_DELETE_WINDOW
# client message, as Alt+F4 or a title bar's close button sends it), clicks On Top, brings the
# viewer back, and checks who has the keyboard and what is in front afterwards.
#
# Usage: window_system_test.sh PATH_TO_TARVEX PATH_TO_X_CLOSE none|openbox [SHOTS_DIR]
# With SHOTS_DIR the screenshots it takes are kept there. Exits 77 (skipped) when a tool it
# needs is not installed.
set -euo pipefail
. "$(dirname "$0")/../support/xvfb.sh"
# shellcheck source=scripts/tarvex-ini.sh
. "$(dirname "$0")/../../scripts/tarvex-ini.sh"

program=${1:?usage: window_system_test.sh TARVEX X_CLOSE none|openbox [SHOTS_DIR]}
x_close=${2:?}
wm=${3:?}
shots=${4:-}

tools=(Xvfb xdotool xwininfo import convert)
[ "$wm" = openbox ] && tools+=(openbox)
skip_without "${tools[@]}"

use_work_folder

problems=0
# A finding: told, counted, and the run goes on; the test fails at its end.
problem() {
    echo "PROBLEM ($wm): $*" >&2
    problems=$((problems + 1))
    [ -n "$shots" ] && mkdir -p "$shots" && import -window root "$shots/$wm-problem-$problems.png" 2>/dev/null
    return 0
}
fail() {
    echo "FAIL ($wm): $*" >&2
    [ -n "$shots" ] && mkdir -p "$shots" && import -window root "$shots/$wm-failure.png" 2>/dev/null
    for log in "$work"/*.log; do [ -s "$log" ] && sed "s|^|$(basename "$log" .log): |" "$log" >&2; done
    exit 1
}

start_x "$wm"

# ---- Looking at the screen ------------------------------------------------------------------

# True while a window of that title is shown (mapped and viewable).
shown() {
    [ -n "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]
}
gone() { ! shown "$1"; }
# X Y WIDTH HEIGHT of a window's client area on the screen.
place() {
    local info
    info=$(xwininfo -id "$1")
    echo "$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")" \
        "$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")" \
        "$(awk '/Width:/ {print $2}' <<<"$info")" "$(awk '/Height:/ {print $2}' <<<"$info")"
}
# The window that has the keyboard, as the top-level client window of the program.
focused() { xdotool getwindowfocus 2>/dev/null || true; }
has_keyboard() { [ "$(focused)" = "$1" ]; }
# How many pixels of the rectangle X Y W H match the extended regular expression $5 over their
# hex RRGGBB. Text is smoothed by whatever face the machine has, so its pixels are matched by
# what they read as, never by one exact value.
count_matching() {
    import -window root -crop "${3}x${4}+${1}+${2}" +repage -depth 8 txt:- 2>/dev/null |
        grep -ciE "#$5" || true
}
# Pixels that read as black (every channel below 0x40) and as blue (blue from 0xA0, red and
# green below 0x60).
count_black() { count_matching "$@" '([0-3][0-9A-F]){3}'; }
count_blue() { count_matching "$@" '[0-5][0-9A-F][0-5][0-9A-F][A-F][0-9A-F]'; }
# How many pixels of the rectangle X Y W H show a colour rather than a grey.
count_coloured() {
    import -window root -crop "${3}x${4}+${1}+${2}" +repage -depth 8 txt:- 2>/dev/null |
        sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | while read -r hex; do
            r=$((16#${hex:0:2})) g=$((16#${hex:2:2})) b=$((16#${hex:4:2}))
            max=$((r > g ? (r > b ? r : b) : (g > b ? g : b)))
            min=$((r < g ? (r < b ? r : b) : (g < b ? g : b)))
            [ $((max - min)) -gt 60 ] && echo
        done | wc -l
}
shot() {
    local name=$1 x=$2 y=$3 w=$4 h=$5
    [ -n "$shots" ] || return 0
    mkdir -p "$shots"
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$shots/$wm-$name.png"
}
# Which of two windows is higher in the stacking order: prints the one in front.
front_of() {
    local a=$1 b=$2 order last=
    if [ "$wm" = openbox ]; then
        # Only the window ids: before openbox has set the list, xprop prints "not found".
        order=$(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-fA-F]*')
        for id in $order; do
            [ "$((id))" = "$a" ] && last=$a
            [ "$((id))" = "$b" ] && last=$b
        done
    else
        # xwininfo lists the root's children from the top of the stack down.
        order=$(xwininfo -root -children | awk '/^ +0x/ {print $1}')
        for id in $order; do
            if [ "$((id))" = "$a" ] || [ "$((id))" = "$b" ]; then last=$((id)); break; fi
        done
    fi
    echo "$last"
}
# click WINDOW X Y [BUTTON]: a click at X Y, once the program of WINDOW has handled it.
click() {
    xdotool mousemove "$2" "$3" click "${4:-1}"
    settled "$1"
}

# ---- The terminal directory -------------------------------------------------------------------

make_terminal() {
    term="$work/terminal-$1"
    mkdir -p "$term/7decode" "$term/7plusold" "$term/mail/receive" "$term/archive"
    for name in linux.7pl linux.p01 qso.err; do echo "7PLUS part" >"$term/7decode/$name"; done
    printf 'first information file\r\n' >"$term/7decode/a.inf"
    printf 'second information file\r\n' >"$term/7decode/b.inf"
    ln -s "$(readlink -f "$program")" "$term/tarvex"
}
start() {
    (cd "$term" && exec ./tarvex) >"$work/tarvex-$1.log" 2>&1 &
    tarvex_pid=$!
    pids+=("$tarvex_pid")
}

# ---- A normal run ------------------------------------------------------------------------------

make_terminal normal
write_tarvex_ini "$term" RunMode=2 MovedPath="$term/archive"
start normal
main=$(window '^TARVEX$') || fail "the main window did not appear"
read -r MX MY MW MH < <(place "$main")
echo "main window at $MX,$MY ${MW}x$MH"
until_true prints 1 count_matching $((MX + 132)) $((MY + 100)) 1 1 C0C0C0 ||
    fail "the main window is not painted"
# The user clicks the window's face; from then on it has the keyboard.
click "$main" $((MX + 132)) $((MY + 100))
until_true has_keyboard "$main" || problem "a click on the main window did not give it the keyboard"
# The middle of a control of the main window, from its twips.
at() { echo $((MX + ($1 + $3 / 2) / 15)) $((MY + ($2 + $4 / 2) / 15)); }
button() { # name -> left top of the button grid cell
    case $1 in
        7decode) at 2040 600 1035 315 ;; old7plus) at 3120 600 1035 315 ;;
        archive) at 2040 960 1035 315 ;; info) at 3120 960 1035 315 ;;
        help) at 2040 1320 1035 315 ;; about) at 3120 1320 1035 315 ;;
        setup) at 2040 1680 1035 315 ;; close) at 3120 1680 1035 315 ;;
        minimize) at 2040 2040 1035 315 ;; ontop) at 3120 2040 1035 315 ;;
    esac
}
blue_in_button() { # blue caption pixels of a button cell
    local x y
    read -r x y < <(button "$1")
    count_blue $((x - 30)) $((y - 8)) 60 16
}

# On Top, twice: the window keeps the keyboard and its button keeps the blue of the focus.
for round in 1 2; do
    read -r x y < <(button ontop)
    click "$main" "$x" "$y"
    main=$(window '^TARVEX$') || fail "the main window is gone after On Top"
    until_true has_keyboard "$main" || problem "after On Top ($round) the keyboard is at $(focused), not the main window $main"
    until_true positive blue_in_button ontop || problem "after On Top ($round) no control is blue"
    [ "$round" = 1 ] && shot ontop "$MX" "$MY" "$MW" "$MH"
done
echo "On Top keeps the keyboard and the blue"

# A window of the program closes on a close request from the window system and gives the
# keyboard back; opened again it has the keyboard, and Escape closes it and gives the keyboard
# back too. The viewer, the about box and the setup dialog are each put through it.
# closes_on_request WHAT TITLE WINDOW
closes_on_request() {
    "$x_close" "$3"
    until_true gone "$2" || problem "the $1 did not close on WM_DELETE_WINDOW"
    until_true has_keyboard "$main" || problem "after the $1 the keyboard is not on the main window"
}
# closes_on_escape WHAT TITLE WINDOW
closes_on_escape() {
    until_true has_keyboard "$3" || problem "the $1 does not have the keyboard"
    xdotool key Escape
    until_true gone "$2" || problem "Escape did not close the $1"
    until_true has_keyboard "$main" || problem "after Escape on the $1 the keyboard is not on the main window"
}

# The viewer: shown by the right button, closed by the window system, shown again.
read -r x y < <(button info)
click "$main" "$x" "$y"
# The middle of the list's entry N, for rows of 12 to 24 pixels.
entry() { echo "$((MX + 120 / 15 + 20))" "$((MY + 600 / 15 + 10 + $1 * 14))"; }
read -r ex ey < <(entry 0)
click "$main" "$ex" "$ey" 3
viewer=$(window '^TARVEX Info File$') || fail "a right-button release showed no viewer"
closes_on_request viewer '^TARVEX Info File$' "$viewer"
click "$main" "$ex" "$ey" 3
viewer=$(window '^TARVEX Info File$') || fail "after a window-system close the viewer never came back"
read -r VX VY _ _ < <(place "$viewer")
[ "$VX,$VY" = "160,68" ] || problem "the viewer came back at $VX,$VY, not at its initial 160,68"
# A click on the main window (on its face left of the list, which the viewer does not cover)
# gives it the keyboard and, with a window manager, raises it over the viewer; the next
# right-button release brings the viewer to the front again.
click "$main" $((MX + 4)) $((MY + 100))
until_true has_keyboard "$main" || problem "a click on the main window did not take the keyboard from the viewer"
if [ "$wm" = openbox ]; then
    until_true prints "$main" front_of "$main" "$viewer" ||
        problem "a click on the main window did not raise it over the viewer"
fi
read -r ex ey < <(entry 1)
click "$main" "$ex" "$ey" 3
viewer=$(window '^TARVEX Info File$') || fail "the viewer is gone after the second release"
until_true prints "$viewer" front_of "$main" "$viewer" || problem "the second release left the viewer behind the main window"
closes_on_escape viewer '^TARVEX Info File$' "$viewer"
echo "the viewer closes through the window system and Escape, comes back, and comes to the front"

# The about box: the main window keeps its colours while disabled; a close request enables it.
read -r x y < <(button about)
click "$main" "$x" "$y"
about=$(window '^About TARVEX$') || fail "About showed no about box"
# (The about box covers the version line; the status line and the first button are in view.)
read -r sx sy < <(at 120 120 4035 375)
until_true positive count_black $((sx - 100)) $((sy - 6)) 200 12 ||
    problem "the disabled main window's status line is not black"
read -r bx by < <(button 7decode)
until_true positive count_black $((bx - 30)) $((by - 6)) 60 12 ||
    problem "the disabled main window's button captions are not black"
shot disabled "$MX" "$MY" "$MW" "$MH"
closes_on_request "about box" '^About TARVEX$' "$about"
read -r x y < <(button about)
click "$main" "$x" "$y"
about=$(window '^About TARVEX$') || fail "after the about box closed the main window took no input"
closes_on_escape "about box" '^About TARVEX$' "$about"
read -r x y < <(button setup)
click "$main" "$x" "$y"
setup=$(window '^TARVEX Setup$') || fail "after the about box closed the main window took no input"
read -r SX SY SW SH < <(place "$setup")
shot setup "$SX" "$SY" "$SW" "$SH"
echo "the about box closes through the window system and Escape and enables the main window"

# The setup dialog: a close request is Cancel, and so is Escape.
closes_on_request "setup dialog" '^TARVEX Setup$' "$setup"
read -r x y < <(button setup)
click "$main" "$x" "$y"
setup=$(window '^TARVEX Setup$') || fail "after a window-system close Setup did not open again"
closes_on_escape "setup dialog" '^TARVEX Setup$' "$setup"
echo "the setup dialog closes as Cancel through the window system and Escape"

# A message box: the summary; OK gives the keyboard back.
read -r sx sy < <(at 120 120 4035 375)
xdotool mousemove "$sx" "$sy" click --repeat 2 --delay 80 1
box=$(window '^TARVEX v.3.30.beta$') || fail "a double-click on the status line showed no message box"
settled "$box"
read -r BX BY BW BH < <(place "$box")
until_true positive count_matching "$BX" $((BY + BH - 50)) "$BW" 50 C0C0C0 ||
    problem "the message box's button row is not painted"
echo "summary box: ${BW}x$BH"
# Fourteen lines and four empty ones; each LF CR pair broken twice would make it twice as high.
[ "$BH" -lt 420 ] || problem "the summary's box is $BH pixels high: its lines are double-spaced"
# Grey, white and black only: no icon, none on the OK button either.
[ "$(count_coloured "$BX" $((BY + BH - 50)) "$BW" 50)" -eq 0 ] ||
    problem "the message box's button row shows colours (an icon on OK)"
shot summary $((BX > 10 ? BX - 10 : 0)) $((BY > 30 ? BY - 30 : 0)) $((BW + 20)) $((BH + 40))
xdotool key Return
until_true gone '^TARVEX v.3.30.beta$' || problem "Enter did not close the message box"
until_true has_keyboard "$main" || problem "after the message box the keyboard is not on the main window"
echo "a message box gives the keyboard back"

# The help viewer: it opens beside the main window, and closing it gives the keyboard back.
read -r x y < <(button help)
click "$main" "$x" "$y"
help=$(window '^TARVEX Help$') || fail "Help showed no help viewer"
settled "$help"
read -r HX HY HW HH < <(place "$help")
shot help 0 0 1024 768
# Frame and all inside the screen: the window manager's frame (none without one) around it.
read -r FL FR FT FB < <(xprop -id "$help" _NET_FRAME_EXTENTS 2>/dev/null |
    sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)$/\1 \2 \3 \4/p'; echo)
FL=${FL:-0} FR=${FR:-0} FT=${FT:-0} FB=${FB:-0}
if [ $((HX - FL)) -lt 0 ] || [ $((HY - FT)) -lt 0 ] || [ $((HX + HW + FR)) -gt 1024 ] ||
    [ $((HY + HH + FB)) -gt 768 ]; then
    problem "the help viewer at $HX,$HY ${HW}x$HH, frame $FL $FR $FT $FB, is not inside the screen"
fi
overlap_w=$(( (MX + MW < HX + HW ? MX + MW : HX + HW) - (MX > HX ? MX : HX) ))
overlap_h=$(( (MY + MH < HY + HH ? MY + MH : HY + HH) - (MY > HY ? MY : HY) ))
if [ "$overlap_w" -gt 0 ] && [ "$overlap_h" -gt 0 ]; then
    problem "the help viewer at $HX,$HY ${HW}x$HH covers the main window"
fi
# The user reads it, clicking into it, and closes it.
click "$help" $((HX + HW / 2)) $((HY + HH / 2))
until_true has_keyboard "$help" || problem "a click into the help viewer did not give it the keyboard"
"$x_close" "$help"
until_true gone '^TARVEX Help$' || problem "the help viewer did not close"
until_true has_keyboard "$main" || problem "after the help viewer the keyboard is not on the main window"
echo "the help viewer opens beside the main window and gives the keyboard back"

# The main window: a close request ends the program, and leaves a help viewer it started open.
read -r x y < <(button help)
click "$main" "$x" "$y"
help=$(window '^TARVEX Help$') || fail "Help showed no help viewer the second time"
help_pid=$(xdotool getwindowpid "$help") && pids+=("$help_pid")
"$x_close" "$main"
until_true ended "$tarvex_pid" || problem "a window-system close of the main window did not end the program"
wait "$tarvex_pid" || fail "the program ended with status $?"
# Whatever the program did to the viewer before it ended, the viewer has handled it once it
# answers.
answers "$help" && shown '^TARVEX Help$' || problem "the help viewer closed with the program"
"$x_close" "$help"
until_true gone '^TARVEX Help$' || problem "the help viewer did not close"
echo "a window-system close of the main window ends the program and leaves the help open"

# ---- A close during the start-up run -----------------------------------------------------------

# Eight information files to convert: each message waits for the clock's next second for its
# name, so the run takes some seconds. A close from the window system after the first message
# ends the program at the next point where window messages are let through, between two files:
# what was converted is whole and gone from 7decode, the rest stays for the next run.
make_terminal busy
for name in c d e f g h; do printf 'information file %s\r\n' "$name" >"$term/7decode/$name.inf"; done
write_tarvex_ini "$term" RunMode=2 Info2Message=1 MovedPath="$term/archive"
start busy
messages() { find "$term/mail/receive" -maxdepth 1 -name '*.TXT' | wc -l; }
until_true positive messages || fail "the busy run wrote no message ($(kill -0 "$tarvex_pid" 2>/dev/null &&
    echo still running || echo ended))"
main=$(window '^TARVEX$') || fail "the busy run showed no main window"
"$x_close" "$main"
if ! until_true ended "$tarvex_pid"; then
    problem "a window-system close during the start-up run did not end the program"
    kill "$tarvex_pid" 2>/dev/null || true
else
    wait "$tarvex_pid" || problem "the program closed during its start-up run ended with status $?"
fi
left=$(find "$term/7decode" -maxdepth 1 -name '*.inf' | wc -l)
[ "$(messages)" -lt 8 ] || problem "the close during the start-up run let it convert all eight files"
[ $(($(messages) + left)) -eq 8 ] ||
    problem "$(messages) messages and $left information files left, not eight together"
[ -z "$(find "$term/7decode" "$term/mail/receive" -maxdepth 1 -name '.*' ! -name . ! -name '.tarvex.raise')" ] ||
    problem "the close during the start-up run left a hidden file"
echo "a window-system close during the start-up run ends it after $(messages) of 8 messages"

# ---- A first run ---------------------------------------------------------------------------------

make_terminal first
start first
box=$(window '^TARVEX v.3.30.beta$') || fail "a first run showed no message"
xdotool key Return
setup=$(window '^TARVEX Setup$') || fail "a first run opened no setup dialog"
"$x_close" "$setup"
answers "$setup" && shown '^TARVEX Setup$' ||
    problem "on a first run a window-system close closed the setup dialog"
xdotool windowactivate --sync "$setup" 2>/dev/null || true
xdotool key Escape
answers "$setup" && shown '^TARVEX Setup$' || problem "on a first run Escape closed the setup dialog"
kill -0 "$tarvex_pid" 2>/dev/null || fail "the first run ended"
echo "on a first run only Save Setup closes the setup dialog"
[ "$problems" -eq 0 ] || fail "$problems problems, listed above"
echo "PASS ($wm)"
