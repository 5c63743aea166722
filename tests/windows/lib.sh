# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the Windows program's end-to-end tests: a terminal directory on Wine's drive C,
# laid out as on Windows, holding the contents of the zip as a user installs it.
#   lib.sh is sourced with WINE_RUN (scripts/windows/wine-run.sh) and ZIP set.
set -euo pipefail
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

# write_ini FILE RUNMODE MOVEDPATH: a settings file as a Windows editor saves it (CR LF, the
# ANSI code page: MOVEDPATH is given in Windows-1252 bytes).
write_ini() {
    printf '%s\r\n' "[Options]" "YourCall=dl1abc" "RunMode=$2" "[Files Options]" \
        "InfoPattern=*.inf" "ArchPattern=*.a*;*.zip;*.exe" "SplitPattern=*.7*;*.p*;*.err;*.cor" \
        "MovedPath=$3" "[Kill Options]" "Info2Message=0" "KillInfo=0" "KillUnDecoded=1" \
        "KillDecoded=0" "MoveArchives=1" "[Kill Times]" "KillInfoTime=7" "KillUnDecTime=90" \
        "KillDecodedTime=3" >"$1"
}
