#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A hidden run (run mode 0) of the installed Windows program under Wine, as the Task Scheduler
# starts it from the line its README gives, in the scheduler's own start folder: it
# deletes an old part, moves a rebuilt archive into MovedPath (a Windows path with letters of the
# ANSI code page, as Notepad saves it) and leaves its report.
#   hidden_run_test.sh WINE_RUN ZIP
WINE_RUN=$1 ZIP=$2
source "$(dirname "$0")/lib.sh"

# MovedPath is written in Windows-1252, the ANSI code page of a Western Windows. Wine takes the
# code page from the locale (CP932 under ja_JP, for one), so the run gets a Western one.
export LC_ALL=en_US.UTF-8
term=$(make_terminal "TERMINAL-$$")
archive_name=$'Archiv \xc3\xa9t\xc3\xa9'  # "Archiv été" as Wine names it on Linux
mkdir -p "$WINEPREFIX/drive_c/$archive_name-$$"
trap 'rm -rf "$term" "$WINEPREFIX/drive_c/$archive_name-$$"' EXIT
write_tarvex_ini "$term" YourCall=dl1abc RunMode=0 MovedPath=$'C:\\Archiv \xe9t\xe9'"-$$" \
    KillUnDecoded=1 MoveArchives=1

echo part >"$term/7decode/old.7pl"
touch -d "100 days ago" "$term/7decode/old.7pl"
echo part >"$term/7decode/new.7pl"
echo rebuilt >"$term/7decode/A.ZIP"
echo umlaut >"$term/7decode/"$'M\xc3\xbcll.zip'  # "Müll.zip"

# The program of the README's schtasks line (its /TR), in this terminal directory instead of the
# example's.
line=$(tr -d '\r' <"$term/TARVEX-README.txt" | grep -E '^ *schtasks /Create ') ||
    fail "TARVEX-README.txt gives no schtasks line"
program=$(sed -E 's/.* \/TR "\\"([^"]*)\\"".*/\1/' <<<"$line")
[ "$program" != "$line" ] || fail "no program in the README's line: $line"
program=${program/'C:\Hamradio\TNC'/"C:\\$(basename "$term")"}
status=0
(cd "$WINEPREFIX/drive_c/windows/system32" && timeout 120 "$WINE_RUN" "$program") || status=$?
[ "$status" -eq 0 ] || fail "the hidden run ended with status $status"

[ ! -e "$term/7decode/old.7pl" ] || fail "the old part is still there"
[ -e "$term/7decode/new.7pl" ] || fail "the young part was deleted"
[ ! -e "$term/7decode/A.ZIP" ] || fail "the archive is still in 7decode"
[ "$(cat "$WINEPREFIX/drive_c/$archive_name-$$/A.ZIP")" = rebuilt ] ||
    fail "the archive is not in MovedPath"
reports=$(cat "$term"/mail/receive/*.TXT)
# With archives moved the mover report is the only one.
[ "$(ls "$term"/mail/receive | wc -l)" -eq 1 ] || fail "not exactly one report"
grep -q "TARVEX Archives Mover Report" <<<"$reports" || fail "no mover report"
grep -q " A.ZIP  Size: 8" <<<"$reports" || fail "the mover report does not list A.ZIP"
# The report is in the ANSI code page, as the terminal shows it: MovedPath exactly as stored.
LC_ALL=C grep -q $'^C:\\\\Archiv \xe9t\xe9-'"$$"$'\r$' <<<"$reports" ||
    fail "the mover report does not give MovedPath as Tarvex.ini has it"
LC_ALL=C grep -q $'^ M\xfcll.zip  Size: 7\r$' <<<"$reports" ||
    fail "the mover report does not give the name with an umlaut in the ANSI code page"
[ -z "$(ls -A "$term" | grep -i '\.tarvex-')" ] || fail "temporary files left behind"
echo "hidden run: deleted, moved and reported"
