#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tarvex --window in a terminal directory set to "Run Hide": the main window opens, normal, on a
# virtual X server and stays open, and Tarvex.ini is left byte for byte as it was.
#
# Usage: window_option_test.sh PATH_TO_TARVEX
# Exits 77 (skipped) when the X tools are not installed.
set -euo pipefail
. "$(dirname "$0")/../support/xvfb.sh"
# shellcheck source=scripts/tarvex-ini.sh
. "$(dirname "$0")/../../scripts/tarvex-ini.sh"

program=${1:?usage: window_option_test.sh PATH_TO_TARVEX}
skip_without Xvfb xdotool

use_work_folder
start_x

term=$work/terminal
mkdir -p "$term/7decode" "$term/7plusold" "$term/mail/receive"
write_tarvex_ini "$term" RunMode=0
cp "$term/Tarvex.ini" "$work/Tarvex.ini.before"
ln -s "$(readlink -f "$program")" "$term/tarvex"

"$term/tarvex" --window >"$work/run.log" 2>&1 &
run=$!
pids+=("$run")
window '^TARVEX$' >/dev/null || fail "tarvex --window showed no main window in run mode 0"
kill -0 "$run" 2>/dev/null || fail "tarvex --window in run mode 0 ended instead of staying open"
stop_process "$run"
cmp -s "$work/Tarvex.ini.before" "$term/Tarvex.ini" || fail "tarvex --window changed Tarvex.ini"
echo "ok: --window shows the window in run mode 0 and leaves Tarvex.ini as it was"
