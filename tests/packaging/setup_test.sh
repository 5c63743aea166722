#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tarvex-setup, run from an installation, prepares terminal directories and refuses missing ones.
# Usage: setup_test.sh BUILD_DIR
# shellcheck source=tests/packaging/lib.sh
. "$(dirname "$0")/lib.sh"
# shellcheck source=scripts/tarvex-ini.sh
. "$(dirname "$0")/../../scripts/tarvex-ini.sh"
build=$1

prefix=$work/prefix
install_build "$build" "$prefix"
setup=$prefix/bin/tarvex-setup
home_in_work

# run_setup ARGS...: runs the script, keeping its output, stderr and exit status.
# menu_entries: the menu entries written so far, one name a line.
menu_entries() {
    find "$XDG_DATA_HOME/applications" -name '*.desktop' -printf '%f\n' | sort
}

run_setup() {
    status=0
    "$setup" "$@" >"$work/out" 2>"$work/err" || status=$?
}

# A missing directory, or none named: refused with a message, nothing made.
run_setup "$work/nowhere"
[ "$status" -ne 0 ] || fail "a missing directory was accepted"
expect_contains "$work/err" "$work/nowhere"
[ ! -e "$work/nowhere" ] || fail "the missing directory was created"
[ ! -e "$XDG_DATA_HOME" ] || fail "a menu entry was written for a missing directory"
run_setup
[ "$status" -eq 2 ] || fail "no argument gave exit status $status, not 2"
expect_contains "$work/err" "usage:"

# --help prints the usage on stdout and changes nothing.
for option in --help -h; do
    run_setup "$option"
    [ "$status" -eq 0 ] || fail "$option exited with $status: $(cat "$work/err")"
    expect_contains "$work/out" "usage: tarvex-setup DIR"
    expect_contains "$work/out" "--remove DIR"
    [ ! -s "$work/err" ] || fail "$option wrote on stderr: $(cat "$work/err")"
done
[ ! -e "$XDG_DATA_HOME" ] || fail "--help wrote a menu entry"

# validate_entries: every menu entry written so far passes desktop-file-validate without a hint.
validate_entries() {
    local written
    command -v desktop-file-validate >/dev/null || {
        echo "SKIPPED desktop-file-validate: it is not installed"
        return 0
    }
    for written in "$XDG_DATA_HOME"/applications/*.desktop; do
        desktop-file-validate "$written" >"$work/validate" 2>&1 || fail "desktop-file-validate $written: $(cat "$work/validate")"
        [ ! -s "$work/validate" ] || fail "desktop-file-validate $written: $(cat "$work/validate")"
    done
}

# A fresh terminal directory, given with --create, gets both links, the three folders and its
# menu entry.
tnc=$work/tnc
mkdir "$tnc"
run_setup --create "$tnc"
[ "$status" -eq 0 ] || fail "setting up $tnc failed: $(cat "$work/err")"
[ "$(readlink "$tnc/tarvex")" = "$prefix/bin/tarvex" ] || fail "tarvex links to '$(readlink "$tnc/tarvex")'"
[ "$(readlink "$tnc/tarvex.hlp")" = "$prefix/share/tarvex/tarvex.hlp" ] ||
    fail "tarvex.hlp links to '$(readlink "$tnc/tarvex.hlp")'"
# The German help beside it, which the help viewer shows in a German session.
[ "$(readlink "$tnc/tarvex.de.hlp")" = "$prefix/share/tarvex/tarvex.de.hlp" ] ||
    fail "tarvex.de.hlp links to '$(readlink "$tnc/tarvex.de.hlp")'"
for folder in mail/receive 7decode 7plusold; do
    [ -d "$tnc/$folder" ] || fail "$tnc/$folder was not created"
    expect_line "$work/out" "Created $tnc/$folder"
done
entries=("$XDG_DATA_HOME"/applications/*)
[ "${#entries[@]}" -eq 1 ] || fail "expected one menu entry, found: ${entries[*]}"
entry=${entries[0]}
case $(basename "$entry") in
tarvex-*tnc.desktop) ;;
*) fail "the menu entry $(basename "$entry") is not named after the directory" ;;
esac
expect_line "$entry" "Exec=\"$tnc/tarvex\" --window"
expect_line "$entry" "Path=$tnc"
expect_line "$entry" "StartupWMClass=tarvex"
expect_line "$work/out" "Wrote the menu entry $entry"
validate_entries

# Started through the link, the installed program works in the terminal directory: a hidden run
# ages out an old undecoded part there and leaves its report in the directory's mail folder.
write_tarvex_ini "$tnc" RunMode=0 MovedPath="$work/archive" KillUnDecoded=1
touch -d '200 days ago' "$tnc/7decode/old.7pl"
touch "$tnc/7decode/new.7pl"
(cd "$tnc" && without_display ./tarvex) >"$work/out" 2>&1 || fail "the hidden run through the link failed: $(cat "$work/out")"
[ ! -e "$tnc/7decode/old.7pl" ] || fail "the old part in $tnc/7decode was not deleted"
[ -e "$tnc/7decode/new.7pl" ] || fail "the new part in $tnc/7decode was deleted"
reports=("$tnc"/mail/receive/*.TXT)
[ -f "${reports[0]}" ] || fail "no report in $tnc/mail/receive"
expect_contains "${reports[0]}" "TARVEX Files Killer Report"
rm -f "$tnc/Tarvex.ini" "$tnc"/7decode/* "$tnc"/mail/receive/*

# Run again over a user's own help file and a stale link: the file stays, the link is renewed,
# the folders are found, and the same menu entry is rewritten.
rm "$tnc/tarvex.hlp"
printf 'old help\n' >"$tnc/tarvex.hlp"
ln -sf "$work/gone" "$tnc/tarvex"
run_setup "$tnc"
[ "$status" -eq 0 ] || fail "setting up $tnc again failed: $(cat "$work/err")"
[ "$(readlink "$tnc/tarvex")" = "$prefix/bin/tarvex" ] || fail "the stale link was not renewed"
[ "$(cat "$tnc/tarvex.hlp")" = "old help" ] || fail "the user's tarvex.hlp was replaced"
expect_contains "$work/out" "Kept $tnc/tarvex.hlp"
for folder in mail/receive 7decode 7plusold; do expect_line "$work/out" "Found $tnc/$folder"; done
[ "$(menu_entries | wc -l)" -eq 1 ] || fail "a second menu entry appeared"

# A terminal directory of the same name elsewhere gets a menu entry of its own.
mkdir -p "$work/second/tnc/7plusold"
run_setup "$work/second/tnc"
[ "$status" -eq 0 ] || fail "setting up $work/second/tnc failed: $(cat "$work/err")"
[ -f "$entry" ] || fail "the menu entry of $tnc was replaced by that of $work/second/tnc"
[ "$(menu_entries | wc -l)" -eq 2 ] || fail "the second directory has no menu entry of its own"

# A name that needs quoting in a desktop entry, given relative and starting with "-".
# shellcheck disable=SC2016 # the dollar sign is part of the name
odd='-tnc $HOME 100% "q" \b'
mkdir -p "$work/$odd/mail"
menu_entries >"$work/before"
(cd "$work" && "$setup" "$odd" >"$work/out" 2>"$work/err") || fail "setting up '$odd' failed: $(cat "$work/err")"
[ "$(readlink "$work/$odd/tarvex")" = "$prefix/bin/tarvex" ] || fail "the link in '$odd' is wrong"
odd_entry=$XDG_DATA_HOME/applications/$(menu_entries | grep -vxFf "$work/before")
expect_file "$odd_entry"
# Inside the quotes \, $ and " are escaped and % doubled; then every backslash is doubled again.
# shellcheck disable=SC2016
expect_line "$odd_entry" 'Exec="'"$work"'/-tnc \\$HOME 100%% \\"q\\" \\\\b/tarvex" --window'
# shellcheck disable=SC2016
expect_line "$odd_entry" 'Path='"$work"'/-tnc $HOME 100% "q" \\b'
case $(basename "$odd_entry") in
tarvex-[A-Za-z0-9_-]*.desktop) ;;
*) fail "the menu entry's file name $(basename "$odd_entry") holds characters a desktop file id may not" ;;
esac
validate_entries

# --remove takes away the links and the menu entry of that one directory and says so; the
# terminal's folders and files stay, and so does a tarvex.hlp that is the user's own file.
write_tarvex_ini "$tnc" RunMode=0
touch "$tnc/7decode/part.7pl" "$tnc/mail/receive/1ED1A3A8.TXT"
(cd "$tnc" && find . | sort) >"$work/tnc-before"
menu_entries >"$work/entries-before"
run_setup --print-schedule "$tnc"
[ "$status" -eq 0 ] || fail "--print-schedule $tnc failed: $(cat "$work/err")"
timer=$(sed -n 's/^systemctl --user enable --now //p' "$work/out")
[ -n "$timer" ] || fail "--print-schedule named no timer: $(cat "$work/out")"
run_setup --remove "$tnc"
[ "$status" -eq 0 ] || fail "--remove $tnc failed: $(cat "$work/err")"
[ ! -e "$tnc/tarvex" ] && [ ! -L "$tnc/tarvex" ] || fail "--remove left the link $tnc/tarvex"
[ ! -f "$entry" ] || fail "--remove left the menu entry $entry"
expect_line "$work/out" "Removed the link $tnc/tarvex"
expect_line "$work/out" "Removed the menu entry $entry"
expect_contains "$work/out" "Kept $tnc/tarvex.hlp"
[ "$(cat "$tnc/tarvex.hlp")" = "old help" ] || fail "--remove changed the user's tarvex.hlp"
# The timer that --print-schedule told how to enable is told how to stop.
expect_line "$work/out" "If the systemd timer runs TARVEX there, stop it with: systemctl --user disable --now $timer"
(cd "$tnc" && find . | sort) >"$work/tnc-after"
diff "$work/tnc-before" "$work/tnc-after" | grep '^>' && fail "--remove added files to $tnc"
[ "$(diff "$work/tnc-before" "$work/tnc-after" | grep -c '^<')" -eq 2 ] ||
    fail "--remove took more than the links tarvex and tarvex.de.hlp: $(diff "$work/tnc-before" "$work/tnc-after")"
menu_entries | grep -vxFf - "$work/entries-before" >"$work/gone" || true
[ "$(cat "$work/gone")" = "$(basename "$entry")" ] || fail "--remove took the menu entries: $(cat "$work/gone")"
# Once set up, --remove leaves the directory as it was; a second --remove finds nothing to do.
mkdir -p "$work/fresh/7decode"
run_setup "$work/fresh"
run_setup --remove "$work/fresh"
[ "$status" -eq 0 ] && [ -z "$(find "$work/fresh" -name 'tarvex*')" ] || fail "--remove left links in $work/fresh"
expect_line "$work/out" "Removed the link $work/fresh/tarvex.hlp"
run_setup --remove "$work/fresh"
[ "$status" -eq 0 ] || fail "a second --remove failed: $(cat "$work/err")"
grep -q '^Removed' "$work/out" && fail "a second --remove removed something: $(cat "$work/out")"
# A directory named like an option follows --.
mkdir -p "$work/--help/7decode"
(cd "$work" && "$setup" -- --help >"$work/out" 2>"$work/err") || fail "tarvex-setup -- --help failed: $(cat "$work/err")"
[ -L "$work/--help/tarvex" ] || fail "tarvex-setup -- --help did not set up the directory --help"
run_setup --remove "$work/nowhere"
[ "$status" -eq 1 ] || fail "--remove of a missing directory exited with $status"

# A typing error: a directory holding none of the terminal's folders is refused, naming them,
# and nothing is made; the command the refusal gives, pasted as it stands, prepares it, and so
# do the commands setting up prints, with a blank and a non-ASCII letter in the name.
wrong="$work/Packet Radio/TNC Müller"
mkdir -p "$wrong"
menu_entries >"$work/entries-before"
run_setup "$wrong"
[ "$status" -eq 1 ] || fail "a directory without the terminal's folders gave status $status"
expect_contains "$work/err" "$wrong holds none of the terminal's folders 7decode, 7plusold and mail"
[ -z "$(ls -A "$wrong")" ] || fail "the refused directory was changed: $(ls -A "$wrong")"
menu_entries | cmp -s - "$work/entries-before" || fail "a menu entry was written for the refused directory"
# pasted PREFIX FILE: runs, as sh -c, what follows PREFIX in the line of FILE that starts with it.
pasted() {
    local command
    command=$(sed -n "s/^$1//p" "$2")
    [ -n "$command" ] || fail "no line '$1...' in: $(cat "$2")"
    (cd / && PATH=$prefix/bin:$PATH without_display sh -c "$command") >"$work/pasted" 2>&1 || fail "'$command' failed: $(cat "$work/pasted")"
}
pasted "tarvex-setup: .* run: " "$work/err"
for folder in mail/receive 7decode 7plusold; do [ -d "$wrong/$folder" ] || fail "--create made no $wrong/$folder"; done
cp "$work/pasted" "$work/setup-out"
write_tarvex_ini "$wrong" RunMode=0 KillUnDecoded=1
touch -d '200 days ago' "$wrong/7decode/old.7pl"
pasted "Start TARVEX with: " "$work/setup-out"
[ ! -e "$wrong/7decode/old.7pl" ] || fail "the pasted start did not run TARVEX in $wrong"
pasted "Undo all this with: " "$work/setup-out"
[ ! -L "$wrong/tarvex" ] || fail "the pasted undo left the link $wrong/tarvex"

# Without XDG_DATA_HOME, or with a relative one, the entry goes below ~/.local/share.
rm -rf "$XDG_DATA_HOME"
for data_home in "" "relative/data"; do
    rm -rf "$HOME/.local"
    XDG_DATA_HOME=$data_home "$setup" "$tnc" >"$work/out" 2>"$work/err" ||
        fail "setting up with XDG_DATA_HOME='$data_home' failed: $(cat "$work/err")"
    expect_file "$HOME/.local/share/applications/$(basename "$entry")"
done

# A terminal directory copied from Windows as it is: each folder in another letter case is
# found as it is spelt and gets no lower-case twin, a nested one too; two names that differ
# from a folder's only in letter case are refused, with nothing changed.
for spelling in "7DECODE 7PlusOld MAIL/RECEIVE" "7decode 7plusold mail/RECEIVE" "7decode 7plusold Mail/Receive"; do
    name=${spelling// /-}
    copy=$work/copy-${name//\//-}
    for folder in $spelling; do mkdir -p "$copy/$folder"; done
    run_setup "$copy"
    [ "$status" -eq 0 ] || fail "setting up $spelling failed: $(cat "$work/err")"
    for folder in $spelling; do expect_line "$work/out" "Found $copy/$folder"; done
    made=$(cd "$copy" && find . -mindepth 1 -type d | LC_ALL=C sort | tr '\n' ' ')
    expected=$(for folder in $spelling; do printf './%s\n' "$folder" "${folder%%/*}"; done |
        LC_ALL=C sort -u | tr '\n' ' ')
    [ "$made" = "$expected" ] || fail "setting up $spelling left the folders $made, not $expected"
done
twins=$work/twins
mkdir -p "$twins/7DECODE" "$twins/7Decode"
run_setup "$twins"
[ "$status" -eq 1 ] || fail "two variants of 7decode gave exit status $status, not 1"
expect_contains "$work/err" " in $twins differ from 7decode only in letter case"
expect_contains "$work/err" "7DECODE"
expect_contains "$work/err" "7Decode"
left=$(find "$twins" -mindepth 1 -printf '%f\n' | LC_ALL=C sort | tr '\n' ' ')
[ "$left" = "7DECODE 7Decode " ] || fail "two variants of 7decode, and still $left made"

# A script that lies apart from the program falls back to the tarvex on the PATH, and refuses
# when there is none there either.
mkdir -p "$work/apart" "$work/path" "$work/tools" "$work/tnc2/mail"
cp "$setup" "$work/apart/tarvex-setup"
printf '#!/bin/sh\n' >"$work/path/tarvex"
chmod +x "$work/path/tarvex"
for tool in sh sed tr readlink dirname basename mkdir ln rm; do ln -s "$(command -v "$tool")" "$work/tools/$tool"; done
status=0
PATH=$work/path:$work/tools "$work/apart/tarvex-setup" "$work/tnc2" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 0 ] || fail "setting up with tarvex on the PATH failed: $(cat "$work/err")"
[ "$(readlink "$work/tnc2/tarvex")" = "$work/path/tarvex" ] || fail "the link does not name the tarvex on the PATH"
expect_contains "$work/out" "No help file found"
status=0
PATH=$work/tools "$work/apart/tarvex-setup" "$work/tnc2" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -ne 0 ] || fail "no tarvex anywhere was accepted"
expect_contains "$work/err" "tarvex is neither beside"
echo "tarvex-setup: all cases passed"
