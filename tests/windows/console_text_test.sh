#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tarvex.exe typed in a German console: its help and a dry run's line, in German and with a
# name beyond ASCII, show in the console as the characters they are, not as the UTF-8 bytes read in
# the console's own code page (850). HOST (console_host.exe) starts the program as the Command
# Prompt does and tells what the console shows. The run has a Wine prefix of its own, so that
# no other test's run meets the German settings there.
#   console_text_test.sh WINE_RUN ZIP HOST
WINE_RUN=$1 ZIP=$2 HOST=$3 SESSION_LOCALE=de_DE.UTF-8
unset LANGUAGE
source "$(dirname "$0")/lib.sh"
[ -n "${DISPLAY:-}" ] || fail "no X display (Wine's consoles need one; the test command has Xvfb)"

name="CONSOLE-$$"
term=$(make_terminal "$name")
write_tarvex_ini "$term" YourCall=dl1abc RunMode=0 KillUnDecoded=1
echo part >"$term/7decode/Müll.7pl"
touch -d "100 days ago" "$term/7decode/Müll.7pl"
program="C:\\$name\\tarvex.exe"

shown=$("$WINE_RUN" "$HOST" "$program" --help | tr -d '\r') || fail "--help failed: $shown"
grep -q '^Hält die 7PLUS-Ordner eines Packet-Radio-Terminals' <<<"$shown" ||
    fail "the German help showed in the console as: '$shown'"
shown=$("$WINE_RUN" "$HOST" "$program" --dry-run | tr -d '\r') || fail "--dry-run failed: $shown"
grep -q '^löschen 7decode.Müll\.7pl (100 Tage alt' <<<"$shown" ||
    fail "the dry run's line showed in the console as: '$shown'"
echo "console text: German help and a name with an umlaut show in the console as they are"
