#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# setup_language_test.sh LOCALEDIR HELP_VIEWER: tarvex-setup speaks the language the user's
# settings choose, from the catalogue compiled into LOCALEDIR, and English under C, English, any
# language without a catalogue and where gettext's tool is missing; so does the help viewer's
# command line, from the catalogue built into it.
set -eu
localedir=$1
viewer=$2
setup=$(dirname "$0")/../../data/tarvex-setup
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
locale -a 2>/dev/null | grep -qix 'de_DE.utf-\{0,1\}8' ||
    { echo "skipped: the de_DE.UTF-8 locale is not installed (scripts/locales.sh makes it)"; exit 77; }
failed=0
check_viewer=true
# LANGUAGE, LANG and LC_ALL as given, the rest unset.
run() {
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG TEXTDOMAINDIR="$localedir" "$@"
}
check() {
    want=$1
    shift
    run "$@" "$setup" --help >"$work/help" 2>&1 || { echo "--help failed: $*"; failed=1; }
    run "$@" "$setup" "$work/missing" >"$work/refusal" 2>&1 && { echo "no refusal: $*"; failed=1; }
    # The help viewer has its catalogue built in and needs no gettext tool.
    if $check_viewer; then
        run "$@" "$viewer" --help >"$work/viewer" 2>&1 || { echo "tarvex-help --help failed: $*"; failed=1; }
    fi
    case $want in
    English)
        head -n 1 "$work/viewer" | grep -qx 'Usage: tarvex-help \[FILE\]' ||
            { echo "tarvex-help not English: $*"; failed=1; }
        head -n 1 "$work/help" | grep -qx 'usage: tarvex-setup DIR' || { echo "not English: $*"; failed=1; }
        grep -qx "tarvex-setup: $work/missing does not exist or is not a directory" "$work/refusal" ||
            { echo "refusal not English: $*"; cat "$work/refusal"; failed=1; }
        ;;
    German)
        head -n 1 "$work/viewer" | grep -qx 'Aufruf: tarvex-help \[DATEI\]' ||
            { echo "tarvex-help not German: $*"; failed=1; }
        head -n 1 "$work/help" | grep -qx 'Aufruf: tarvex-setup DIR' || { echo "not German: $*"; failed=1; }
        grep -qx "tarvex-setup: $work/missing existiert nicht oder ist kein Verzeichnis" "$work/refusal" ||
            { echo "refusal not German: $*"; cat "$work/refusal"; failed=1; }
        ;;
    esac
}
check English LC_ALL=C
check English LANG=C.UTF-8 LANGUAGE=de
check English LANG=en_US.UTF-8
check English LANG=de_DE.UTF-8 LANGUAGE=en
check English LC_ALL=ja_JP.UTF-8
check German LANG=de_DE.UTF-8
check German LANG=en_US.UTF-8 LANGUAGE=de
# Without gettext's tool the script speaks English, unchanged.
mkdir "$work/bin"
for tool in sh env dirname readlink printf sed grep tr od cat head basename id mkdir ln rm; do
    path=$(command -v "$tool" 2>/dev/null) && ln -s "$path" "$work/bin/$tool"
done
check_viewer=false
printf 'Usage: tarvex-help [FILE]\n' >"$work/viewer"  # the viewer is not what this row checks
PATH=$work/bin check English LANG=de_DE.UTF-8
exit "$failed"
