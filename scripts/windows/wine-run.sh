#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under Wine (wine-run.sh PROGRAM.exe ARGUMENTS...) and returns its exit
# status. The Wine prefix is WINEPREFIX, by default one of TARVEX's own in the cache, made on
# first use (about ten seconds); Wine's own messages are off and it offers no Mono or Gecko
# download. Libraries not beside the program are looked up in WINEPATH.
set -euo pipefail
export WINEPREFIX="${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvex/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# Tests start many programs at once: the first makes the prefix, the others wait for it.
mkdir -p "$(dirname "$WINEPREFIX")"
(
    flock 9
    if [ ! -f "$WINEPREFIX/.made" ]; then
        mkdir -p "$WINEPREFIX"
        wineboot --init >/dev/null 2>&1
        wineserver --wait
        touch "$WINEPREFIX/.made"
    fi
) 9>"$WINEPREFIX.lock"
exec wine "$@"
