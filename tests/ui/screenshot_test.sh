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

program=${1:?usage: screenshot_test.sh PATH_TO_TARVEX [--update]}
update=${2:-}
docs="$(cd "$(dirname "$0")/../.." && pwd)/docs"

skip_without Xvfb openbox xdotool import convert

work=$(mktemp -d)
xvfb_pid=""
openbox_pid=""
tarvex_pid=""
cleanup() {
    if [ -n "$tarvex_pid" ]; then stop_process "$tarvex_pid"; fi
    if [ -n "$openbox_pid" ]; then stop_process "$openbox_pid"; fi
    if [ -n "$xvfb_pid" ]; then stop_process "$xvfb_pid"; fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -f "$work/tarvex.log" ] && sed 's/^/tarvex: /' "$work/tarvex.log" >&2
    exit 1
}

start_xvfb "$work"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
openbox_pid=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

# The terminal directory: settings for a normal run with nothing switched on, a few files.
term="$work/terminal"
mkdir -p "$term/7decode" "$term/7plusold" "$term/mail/receive" "$term/archive"
write_tarvex_ini "$term" RunMode=2 MovedPath="$term/archive"
for name in linux.7pl linux.p01 linux.p02 photo.7pl photo.p01 qso.err qso.cor; do
    echo "7PLUS part" >"$term/7decode/$name"
done
echo "7PLUS information file" >"$term/7decode/linux.inf"
echo "archive" >"$term/7decode/linux.zip"
ln -s "$(readlink -f "$program")" "$term/tarvex"

(cd "$term" && exec ./tarvex) >"$work/tarvex.log" 2>&1 &
tarvex_pid=$!

# The main window, once it is mapped; after an "On Top" click it is mapped anew.
main_window() {
    timeout 20 xdotool search --sync --onlyvisible --name '^TARVEX$' | head -n1
}
geometry() {
    local id
    id=$(main_window) || fail "the main window did not appear"
    xdotool getwindowgeometry --shell "$id" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' '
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
for _ in $(seq 100); do
    [ "$(pixel $((X + 132)) $((Y + 100)))" = C0C0C0 ] && break
    sleep 0.1
done
[ "$(pixel $((X + 132)) $((Y + 100)))" = C0C0C0 ] || fail "the window's face is not light grey"

import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/screenshot.png"

# "On Top" twice: the window comes back where it was, the same size. The window's state
# property tells when a click has been handled; without xprop there is no telling, so no check.
on_top() {
    local id
    id=$(main_window) || return 1
    xprop -id "$id" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE
}
if command -v xprop >/dev/null; then
    for want in above normal; do
        xdotool mousemove $((X + 3120 / 15 + 30)) $((Y + 2040 / 15 + 10)) click 1
        for _ in $(seq 100); do
            if on_top; then now=above; else now=normal; fi
            [ "$now" = "$want" ] && break
            sleep 0.1
        done
        [ "$now" = "$want" ] || fail "On Top did not make the window $want"
        after=$(geometry)
        [ "$after" = "$start" ] || fail "On Top ($want) left the window at $after; it was at $start"
    done
else
    echo "no xprop: the On Top check is left out"
fi

kill -0 "$tarvex_pid" 2>/dev/null || fail "the program ended by itself"

if [ "$update" = "--update" ]; then
    mkdir -p "$docs"
    cp "$work/screenshot.png" "$docs/screenshot.png"
    echo "saved $docs/screenshot.png"
fi
echo "PASS"
