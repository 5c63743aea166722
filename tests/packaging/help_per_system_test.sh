#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The help file of each system, from the one source: Linux users read of cron and tarvex-setup,
# Windows users of the Task Scheduler, with the very line README-Windows.txt gives; both name
# the release they are given.
#   help_per_system_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for system in linux windows; do
    cmake -DSOURCE="$source_dir/data/tarvex.hlp" -DOUTPUT="$work/$system.hlp" -DSYSTEM="$system" \
        -DRELEASE=9.87.gamma -P "$source_dir/cmake/FilterHelp.cmake" || fail "no help for $system"
    ! grep -qE '^#(if|endif)' "$work/$system.hlp" || fail "the $system help keeps a marker line"
    grep -q '^13. The first start$' "$work/$system.hlp" || fail "the $system help lost a section"
    [ "$(head -n1 "$work/$system.hlp")" = "TARVEX v.9.87.gamma - Help" ] ||
        fail "the $system help begins '$(head -n1 "$work/$system.hlp")', without its release"
    ! grep -q '@TARVEX_RELEASE@' "$work/$system.hlp" || fail "the $system help keeps a release marker"
done
grep -q 'crontab -e' "$work/linux.hlp" || fail "the Linux help says nothing of cron"
grep -q 'tarvex-setup DIR' "$work/linux.hlp" || fail "the Linux help says nothing of tarvex-setup"
! grep -qiE 'schtasks|Task Scheduler' "$work/linux.hlp" || fail "the Linux help speaks of Windows"
! grep -qE 'cron|tarvex-setup|/home/|\./tarvex' "$work/windows.hlp" ||
    fail "the Windows help speaks of Linux: $(grep -nE 'cron|tarvex-setup|/home/|\./tarvex' "$work/windows.hlp")"
grep -qF 'mail\receive\' "$work/windows.hlp" || fail "the Windows help gives no backslash paths"
! grep -nF 'mail/receive' "$work/windows.hlp" || fail "the Windows help writes mail/receive with a slash"
# TARVEX works in the folder of its program file, wherever it is started from.
! grep -niE 'directory it is started from' "$work/linux.hlp" "$work/windows.hlp" ||
    fail "the help says TARVEX works where it is started from"
schedule=$(grep -E '^ *schtasks /Create ' "$work/windows.hlp") || fail "the Windows help gives no schtasks line"
readme=$(grep -E '^ *schtasks /Create ' "$source_dir/data/README-Windows.txt") ||
    fail "README-Windows.txt gives no schtasks line"
# The same line, however indented.
[ "${schedule#"${schedule%%[! ]*}"}" = "${readme#"${readme%%[! ]*}"}" ] ||
    fail "the help's Task Scheduler line differs from the README's: $schedule / $readme"
echo "each system has its own help"
