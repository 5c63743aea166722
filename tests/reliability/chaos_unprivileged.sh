#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the chaos rounds (chaos_unprivileged.sh CHAOS_TEST TARVEX) as the user nobody, through
# setpriv, from copies of both programs that nobody may run: a build folder below a private
# home is closed to that user. Skipped (77) where the machine cannot switch users.
set -euo pipefail
chaos=$1 tarvex=$2
skip() { echo "skipped: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "switching to another user needs root"
command -v setpriv >/dev/null || skip "setpriv (util-linux) is not installed"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir -m 1777 "$work/tmp"
cp "$chaos" "$work/chaos_test"
cp "$tarvex" "$work/tarvex"
chmod 755 "$work/chaos_test" "$work/tarvex"
# A sanitizer build's suppressions lie in the source tree, which nobody may read either.
if [[ ${LSAN_OPTIONS:-} =~ suppressions=([^:]*) ]]; then
    cp "${BASH_REMATCH[1]}" "$work/lsan.supp"
    chmod 644 "$work/lsan.supp"
    export LSAN_OPTIONS=${LSAN_OPTIONS/${BASH_REMATCH[1]}/$work/lsan.supp}
fi
TMPDIR="$work/tmp" TARVEX_PROGRAM="$work/tarvex" HOME="$work/tmp" \
    setpriv --reuid=65534 --regid=65534 --clear-groups "$work/chaos_test"
