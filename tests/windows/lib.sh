# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shared by the Windows program's end-to-end tests: a terminal directory on Wine's drive C,
# laid out as on Windows, holding the contents of the zip as a user installs it. Its Tarvex.ini
# comes from write_tarvex_ini, whose CR LF lines are what a Windows editor saves; a test gives
# MovedPath in the ANSI code page (Windows-1252 bytes), as such an editor has it.
#   lib.sh is sourced with WINE_RUN (scripts/windows/wine-run.sh) and ZIP set.
set -euo pipefail
# shellcheck source=scripts/tarvex-ini.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/tarvex-ini.sh"
# A test that sets SESSION_LOCALE (el_GR.UTF-8) before it sources lib.sh runs in a Wine
# session in that locale, which gives Wine its code page, formats and language, with a prefix of
# its own that goes when the test ends, so that no other test's run meets those settings there;
# it skips where the locale is not installed.
if [ -n "${SESSION_LOCALE:-}" ]; then
    if ! locale -a 2>/dev/null | grep -qix "${SESSION_LOCALE%%.*}.utf-\\?8"; then
        echo "SKIP: the locale $SESSION_LOCALE is not installed (scripts/locales.sh makes it)"
        exit 77
    fi
    session_prefix=$(mktemp -d)
    export WINEPREFIX=$session_prefix/wine LC_ALL=$SESSION_LOCALE
    trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$session_prefix"' EXIT
fi
export WINEPREFIX="${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvex/wine}"
"$WINE_RUN" cmd /c exit >/dev/null 2>&1 || true  # makes the prefix on first use

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# make_terminal NAME: the terminal directory C:\NAME (echoed as its Linux path), with TARVEX
# installed from the zip and the terminal's folders.
make_terminal() {
    local dir="$WINEPREFIX/drive_c/$1"
    rm -rf "$dir"
    mkdir -p "$dir/7decode" "$dir/7plusold" "$dir/mail/receive"
    local unpacked
    unpacked=$(mktemp -d)
    unzip -q "$ZIP" -d "$unpacked"
    cp -r "$unpacked"/*/. "$dir/"
    rm -rf "$unpacked"
    echo "$dir"
}
