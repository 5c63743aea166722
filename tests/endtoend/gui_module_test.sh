#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A hidden run loads no library of Qt: the windows come from a module of their own, which only
# a run with windows loads. A program file that has lost its module says so in one line
# and ends with status 2 when a window is asked for, and still does its hidden runs.
#
# Usage: gui_module_test.sh PATH_TO_TARVEX
set -euo pipefail
# shellcheck source=scripts/tarvex-ini.sh
. "$(dirname "$0")/../../scripts/tarvex-ini.sh"

program=$(readlink -f "${1:?usage: gui_module_test.sh PATH_TO_TARVEX}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# terminal DIR RUNMODE PROGRAM: a terminal directory with PROGRAM linked into it.
terminal() {
    mkdir -p "$1/7decode" "$1/7plusold" "$1/mail/receive"
    write_tarvex_ini "$1" RunMode="$2"
    ln -s "$3" "$1/tarvex"
}
# loaded NAME COMMAND...: runs COMMAND and prints the shared objects the loader opened for it.
loaded() {
    local log=$work/$1.loaded
    shift
    LD_DEBUG=files LD_DEBUG_OUTPUT=$log "$@" >/dev/null
    cat "$log".* | sed -n 's/.*file=\([^ ]*\) .*\[0\];  generating link map/\1/p' | sort -u
}

terminal "$work/hidden" 0 "$program"
hidden=$(loaded hidden "$work/hidden/tarvex")
[ -n "$hidden" ] || fail "the loader's log of a hidden run names no library"
! grep -E 'libQt6|tarvex-gui' <<<"$hidden" ||
    fail "a hidden run loaded Qt or the windows' module: $(grep -E 'libQt6|tarvex-gui' <<<"$hidden")"

# The version of Qt is recorded when the program is built: telling it loads no Qt either.
version=$(loaded version "$program" --version)
! grep -E 'libQt6|tarvex-gui' <<<"$version" ||
    fail "--version loaded Qt or the windows' module: $(grep -E 'libQt6|tarvex-gui' <<<"$version")"

# Run mode 3 opens its window and ends after the start-up run.
terminal "$work/windowed" 3 "$program"
windowed=$(loaded windowed "$work/windowed/tarvex")
grep -q 'tarvex-gui' <<<"$windowed" && grep -q 'Qt6Widgets' <<<"$windowed" ||
    fail "a run with windows did not load the windows' module and Qt Widgets: $windowed"

# A copy of the program alone, without its module.
mkdir "$work/copy"
cp "$program" "$work/copy/tarvex"
terminal "$work/lost" 2 "$work/copy/tarvex"
status=0
"$work/lost/tarvex" >/dev/null 2>"$work/err" || status=$?
[ "$status" = 2 ] || fail "a run with windows without the module ended with status $status"
[ "$(wc -l <"$work/err")" = 1 ] && grep -q "^tarvex: TARVEX's windows could not be loaded: .*tarvex-gui" "$work/err" ||
    fail "expected one line saying the windows could not be loaded, got: $(cat "$work/err")"
terminal "$work/lost-hidden" 0 "$work/copy/tarvex"
"$work/lost-hidden/tarvex" || fail "a hidden run of the program without its module failed"
echo "ok: hidden runs load no Qt library; the windows come from their module"
