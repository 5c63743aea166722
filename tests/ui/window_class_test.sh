#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop knows the real programs' windows on a virtual X server: the main window's WM_CLASS
# is "tarvex", "tarvex" when the program is started through a link of another name, and it
# carries the program icon in every size from 16 to 256 pixels; the help viewer's is
# "tarvex-help", "tarvex-help", also when it inherits the instance name tarvex gives itself.
#
# Usage: window_class_test.sh PATH_TO_TARVEX PATH_TO_TARVEX_HELP
# Exits 77 (skipped) when a tool it needs is not installed.
set -euo pipefail
. "$(dirname "$0")/../support/xvfb.sh"
# shellcheck source=scripts/tarvex-ini.sh
. "$(dirname "$0")/../../scripts/tarvex-ini.sh"

program=${1:?usage: window_class_test.sh TARVEX TARVEX_HELP}
viewer=${2:?usage: window_class_test.sh TARVEX TARVEX_HELP}
skip_without Xvfb xdotool xprop

use_work_folder

# expect_class WINDOW WHAT INSTANCE_AND_CLASS
expect_class() {
    local found
    found=$(xprop -id "$1" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = //p')
    [ "$found" = "$3" ] || fail "the $2's WM_CLASS is '$found', not '$3'"
}

start_x

# A terminal directory whose link to the program is not named tarvex.
term=$work/terminal
mkdir -p "$term/7decode" "$term/7plusold" "$term/mail/receive"
write_tarvex_ini "$term" RunMode=2
ln -s "$(readlink -f "$program")" "$term/housekeeper"
(cd "$term" && exec ./housekeeper) >"$work/tarvex.log" 2>&1 &
pids+=($!)
main=$(window '^TARVEX$') || fail "the main window did not appear"
expect_class "$main" "main window" '"tarvex", "tarvex"'
sizes=$(xprop -len 100000000 -id "$main" _NET_WM_ICON |
    sed -n 's/.*Icon (\([0-9]*\) x \1).*/\1/p' | sort -n | tr '\n' ' ')
[ "$sizes" = "16 32 48 64 128 256 " ] ||
    fail "the main window's icon has the sizes '$sizes', not 16 32 48 64 128 256"
echo "the main window started as housekeeper has the class tarvex and the icon in six sizes"

# The help viewer, through a link of another name too, with the instance name it inherits when
# tarvex starts it.
printf 'The help\n' >"$term/tarvex.hlp"
ln -s "$(readlink -f "$viewer")" "$term/reader"
RESOURCE_NAME=tarvex "$term/reader" "$term/tarvex.hlp" >"$work/tarvex-help.log" 2>&1 &
pids+=($!)
help=$(window '^TARVEX Help$') || fail "the help viewer did not appear"
expect_class "$help" "help viewer" '"tarvex-help", "tarvex-help"'
echo "the help viewer has the class tarvex-help"
