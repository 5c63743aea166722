#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed Windows program's lines in the user's language under Wine: a dry run that
# foresees a move failing says so in German in a German session, the reason in German too from
# the program's catalogue, and in English, the reason as well, in an English or French one.
#   language_lines_test.sh WINE_RUN ZIP
WINE_RUN=$1 ZIP=$2
source "$(dirname "$0")/lib.sh"

term=$(make_terminal "TERMINAL-LANGUAGE-$$")
trap 'rm -rf "$term"' EXIT
write_tarvex_ini "$term" RunMode=0 MoveArchives=1 'MovedPath=C:\nowhere-'"$$"'\gone'
echo rebuilt >"$term/7decode/A.ZIP"

# dry_run LOCALE: the dry run's standard error in a Wine session of LOCALE.
dry_run() {
    (cd "$term" && env -u LANGUAGE -u LC_MESSAGES LANG="$1" LC_ALL="$1" timeout 120 \
        "$WINE_RUN" "C:\\$(basename "$term")\\tarvex.exe" --dry-run 2>&1 >/dev/null) |
        tr -d '\r' | grep '^tarvex: ' || true
}
german=$(dry_run de_DE.UTF-8)
[ "$german" = "tarvex: würde beim Verschieben von 7decode\\A.ZIP nach C:\\nowhere-$$\\gone scheitern: Das System kann den angegebenen Pfad nicht finden." ] ||
    fail "the German session's line: $german"
for locale in C en_US.UTF-8 fr_FR.UTF-8; do
    english=$(dry_run "$locale")
    case $english in
    "tarvex: would fail to move 7decode\\A.ZIP to C:\\nowhere-$$\\gone: "*) ;;
    *) fail "the $locale session's line is not English: $english" ;;
    esac
    # The system's reason is in the sentence's language: Wine's English words, not German.
    case $english in *System* | *Pfad*) fail "a German reason in the $locale session: $english" ;; esac
done
echo "language lines: German in a German session, English otherwise"
