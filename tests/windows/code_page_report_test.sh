#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A hidden run of the installed Windows program on a Greek Windows: ANSI code page 1253, and a
# time format whose AM/PM marker (π.μ., μ.μ.) is no ASCII. The mover report it leaves is in
# that code page throughout: the archive folder as Tarvex.ini has it, the moved archive's Greek
# name and the clock's time text alike, so that the terminal program shows every line of it.
# Wine takes the code page and the formats from the locale it is started in; the run has a
# Wine prefix of its own, so that no other test's run meets the Greek settings there.
#   code_page_report_test.sh WINE_RUN ZIP
WINE_RUN=$1 ZIP=$2 SESSION_LOCALE=el_GR.UTF-8
source "$(dirname "$0")/lib.sh"

greek() { iconv -f UTF-8 -t CP1253 <<<"$1" | tr -d '\n'; }
term=$(make_terminal "TERMINAL-$$")
archive_folder="Αρχεία-$$"  # as Wine names it on Linux
mkdir -p "$WINEPREFIX/drive_c/$archive_folder"
write_tarvex_ini "$term" YourCall=sv1abc RunMode=0 MoveArchives=1 \
    MovedPath="C:\\$(greek "$archive_folder")"
echo rebuilt >"$term/7decode/Φωτογραφίες.zip"

status=0
(cd "$term" && timeout 120 "$WINE_RUN" "C:\\$(basename "$term")\\tarvex.exe") || status=$?
[ "$status" -eq 0 ] || fail "the hidden run ended with status $status"
[ "$(cat "$WINEPREFIX/drive_c/$archive_folder/Φωτογραφίες.zip")" = rebuilt ] ||
    fail "the archive is not in MovedPath"
[ "$(ls "$term"/mail/receive | wc -l)" -eq 1 ] || fail "not exactly one report"
report_file=$(ls "$term"/mail/receive/*.TXT)
report=$(iconv -f CP1253 -t UTF-8 "$report_file" | tr -d '\r') ||
    fail "the report is not in code page 1253 throughout: $(od -c "$report_file" | tail -8)"
shown() {
    grep -qxF -- "$1" <<<"$report" || fail "the report, read in code page 1253, lacks '$1':
$report"
}
shown "TARVEX Archives Mover Report"
shown "C:\\$archive_folder"
shown " Φωτογραφίες.zip  Size: 8"
grep -qE '^ Message Sended the .* at .*(π\.μ\.|μ\.μ\.)$' <<<"$report" ||
    fail "the report's time, read in code page 1253, has no Greek AM/PM marker:
$report"
echo "code page report: a Greek mover report in code page 1253 throughout, its time included"
