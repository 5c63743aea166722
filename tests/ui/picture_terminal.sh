# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the tests that take the windows' pictures for docs/, after scripts/tarvex-ini.sh.

# picture_terminal DIR PROGRAM INFO_TEXT: the terminal directory DIR the pictures are taken in:
# settings for a normal run with nothing switched on, a few 7PLUS parts, an information file
# holding INFO_TEXT, a rebuilt archive, and the link to PROGRAM that tarvex-setup makes.
picture_terminal() {
    local term=$1
    mkdir -p "$term/7decode" "$term/7plusold" "$term/mail/receive" "$term/archive"
    write_tarvex_ini "$term" RunMode=2 MovedPath="$term/archive"
    for name in linux.7pl linux.p01 linux.p02 photo.7pl photo.p01 qso.err qso.cor; do
        echo "7PLUS part" >"$term/7decode/$name"
    done
    printf '%s' "$3" >"$term/7decode/linux.inf"
    echo "archive" >"$term/7decode/linux.zip"
    ln -s "$(readlink -f "$2")" "$term/tarvex"
}
