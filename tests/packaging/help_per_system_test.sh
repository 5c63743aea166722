#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The help file of each system and language, from one source per language: Linux users read of
# cron and tarvex-setup, Windows users of the Task Scheduler, with the very line
# README-Windows.txt gives; each names the release it is given, and each translation has every
# section and every system block of the English one.
#   help_per_system_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# language | source | first line | last section's heading | words of Windows only | path words
# of Linux only
languages=(
    "en|tarvex.hlp|TARVEX v.9.87.gamma - Help|13. The first start|schtasks|Task Scheduler"
    "de|tarvex.de.hlp|TARVEX v.9.87.gamma - Hilfe|13. Der erste Start|schtasks|Aufgabenplanung"
)
for row in "${languages[@]}"; do
    IFS='|' read -r lang source first last schtasks scheduler <<<"$row"
    # The same sections and system blocks as the English source, in the same order.
    [ "$(grep -cE '^[0-9]+\. ' "$source_dir/data/$source")" = \
        "$(grep -cE '^[0-9]+\. ' "$source_dir/data/tarvex.hlp")" ] ||
        fail "$source has not the sections of tarvex.hlp"
    [ "$(grep -E '^#' "$source_dir/data/$source")" = "$(grep -E '^#' "$source_dir/data/tarvex.hlp")" ] ||
        fail "$source has not the system blocks of tarvex.hlp"
    for system in linux windows; do
        out=$work/$lang-$system.hlp
        cmake -DSOURCE="$source_dir/data/$source" -DOUTPUT="$out" -DSYSTEM="$system" \
            -DRELEASE=9.87.gamma -P "$source_dir/cmake/FilterHelp.cmake" ||
            fail "no $lang help for $system"
        ! grep -qE '^#(if|endif)' "$out" || fail "the $lang $system help keeps a marker line"
        grep -qxF "$last" "$out" || fail "the $lang $system help lost a section"
        [ "$(head -n1 "$out")" = "$first" ] ||
            fail "the $lang $system help begins '$(head -n1 "$out")', without its release"
        ! grep -q '@TARVEX_RELEASE@' "$out" || fail "the $lang $system help keeps a release marker"
        # Every line fits the viewer's 78 columns, but for the one command to be typed whole.
        long=$(grep -vE '^ *schtasks ' "$out" | LC_ALL=C.UTF-8 awk 'length($0) > 78') || true
        [ -z "$long" ] || fail "the $lang $system help has lines longer than 78 characters: $long"
    done
    linux=$work/$lang-linux.hlp windows=$work/$lang-windows.hlp
    grep -q 'crontab -e' "$linux" || fail "the $lang Linux help says nothing of cron"
    grep -q 'tarvex-setup DIR' "$linux" || fail "the $lang Linux help says nothing of tarvex-setup"
    ! grep -qiE "$schtasks|$scheduler" "$linux" || fail "the $lang Linux help speaks of Windows"
    ! grep -qE 'cron|tarvex-setup|/home/|\./tarvex' "$windows" ||
        fail "the $lang Windows help speaks of Linux: $(grep -nE 'cron|tarvex-setup|/home/|\./tarvex' "$windows")"
    grep -qF 'mail\receive\' "$windows" || fail "the $lang Windows help gives no backslash paths"
    ! grep -nF 'mail/receive' "$windows" || fail "the $lang Windows help writes mail/receive with a slash"
    schedule=$(grep -E '^ *schtasks /Create ' "$windows") || fail "the $lang Windows help gives no schtasks line"
    readme=$(grep -E '^ *schtasks /Create ' "$source_dir/data/README-Windows.txt") ||
        fail "README-Windows.txt gives no schtasks line"
    # The same line, however indented.
    [ "${schedule#"${schedule%%[! ]*}"}" = "${readme#"${readme%%[! ]*}"}" ] ||
        fail "the $lang help's Task Scheduler line differs from the README's: $schedule / $readme"
done
# TARVEX works in the folder of its program file, wherever it is started from.
! grep -niE 'directory it is started from' "$work/en-linux.hlp" "$work/en-windows.hlp" ||
    fail "the help says TARVEX works where it is started from"
echo "each system and language has its own help"
