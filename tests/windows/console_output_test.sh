#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tarvex.exe typed in a console: a windows program gets no standard handles from the Command
# Prompt, yet --version, --help, --dry-run and --verbose print in the console it was typed in.
# HOST (console_host.exe) starts the program as the Command Prompt does and tells what the
# console shows afterwards.
#   console_output_test.sh WINE_RUN ZIP HOST
WINE_RUN=$1 ZIP=$2 HOST=$3
source "$(dirname "$0")/lib.sh"
[ -n "${DISPLAY:-}" ] || fail "no X display (Wine's consoles need one; the test command has Xvfb)"

name="CONSOLE-$$"
term=$(make_terminal "$name")
trap 'rm -rf "$term"' EXIT
write_tarvex_ini "$term" YourCall=dl1abc RunMode=0 KillUnDecoded=1
echo part >"$term/7decode/old.7pl"
touch -d "100 days ago" "$term/7decode/old.7pl"
program="C:\\$name\\tarvex.exe"

# typed ARGUMENTS...: what the console shows after tarvex.exe ARGUMENTS, and its exit status.
typed() {
    status=0
    shown=$("$WINE_RUN" "$HOST" "$program" "$@" | tr -d '\r') || status=$?
}
typed --version
[ "$status" = 0 ] || fail "--version ended with status $status"
grep -q '^tarvex 3\.30\.beta' <<<"$shown" || fail "--version showed in the console: '$shown'"
typed --help
grep -q '^Usage: tarvex ' <<<"$shown" || fail "--help showed in the console: '$shown'"
typed --dry-run
[ "$status" = 0 ] || fail "--dry-run ended with status $status: $shown"
grep -q '^delete 7decode.old\.7pl ' <<<"$shown" || fail "--dry-run showed in the console: '$shown'"
[ -e "$term/7decode/old.7pl" ] || fail "the dry run deleted the part"
typed --verbose
[ "$status" = 0 ] || fail "--verbose ended with status $status: $shown"
grep -q '^delete 7decode.old\.7pl ' <<<"$shown" || fail "--verbose showed in the console: '$shown'"
[ ! -e "$term/7decode/old.7pl" ] || fail "the hidden run did not delete the part"
typed --no-such-option
[ "$status" = 2 ] || fail "an unknown option ended with status $status"
grep -q 'no-such-option' <<<"$shown" || fail "an unknown option showed in the console: '$shown'"

# The windows' module takes TARVEX's core from the program by its file's name: a copy under
# another name still does its hidden runs, and tells why it cannot open the windows.
cp "$term/tarvex.exe" "$term/tarvex-copy.exe"
program="C:\\$name\\tarvex-copy.exe"
typed --window
[ "$status" = 2 ] || fail "a renamed program's run with windows ended with status $status: $shown"
# The console breaks the line at its width.
grep -q "^tarvex: TARVEX's windows could not be loaded: .*tarvex\.exe.*\"tarvex-copy\.exe\"" \
    <<<"$(tr -d '\n' <<<"$shown")" ||
    fail "a renamed program's run with windows showed in the console: '$shown'"
echo part >"$term/7decode/old.7pl"
touch -d "100 days ago" "$term/7decode/old.7pl"
typed
[ "$status" = 0 ] || fail "a renamed program's hidden run ended with status $status: $shown"
[ ! -e "$term/7decode/old.7pl" ] || fail "a renamed program's hidden run did not delete the part"
echo "console output: --version, --help, --dry-run, --verbose and a wrong option print in the" \
    "console, and a renamed program tells why its windows do not open"
