#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the catalogues of po/ as translators' work is checked: every text that goes through a
# translation call has a finished entry in each language (none missing, none left fuzzy or
# empty), every entry keeps its source's placeholders (%1, %s) and its leading and trailing
# line ends (msgfmt --check), and po/tarvex.pot is what scripts/update-translations.sh makes of the
# sources now.
set -eu
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$source_dir/scripts/update-translations.sh" --pot "$work/tarvex.pot"
failed=0
if ! diff -u "$source_dir/po/tarvex.pot" "$work/tarvex.pot" >"$work/pot.diff"; then
    echo "po/tarvex.pot is not the sources' texts; run scripts/update-translations.sh:"
    cat "$work/pot.diff"
    failed=1
fi
for language in $(grep -v '^#' "$source_dir/po/LINGUAS"); do
    po=$source_dir/po/$language.po
    # msgcmp counts a fuzzy or empty entry as missing.
    if ! msgcmp "$po" "$work/tarvex.pot"; then
        echo "po/$language.po lacks a finished entry for the texts above"
        failed=1
    fi
    if ! msgfmt --check -o /dev/null "$po"; then
        echo "po/$language.po has entries whose placeholders or line ends differ from their source"
        failed=1
    fi
    # msgfmt checks the %1 of the C++ texts; the shell's printf formats (%s) are checked here.
    if ! msgexec -i "$po" sh -c '
        placeholders() { grep -o "%[0-9s%]" | LC_ALL=C sort | tr -d "\n"; }
        [ -n "${MSGEXEC_MSGID:-}" ] || exit 0
        source=$MSGEXEC_MSGID
        [ "${MSGEXEC_PLURAL_FORM:-0}" = 0 ] || source=$MSGEXEC_MSGID_PLURAL
        [ "$(printf "%s" "$source" | placeholders)" = "$(placeholders)" ] ||
            { echo "placeholders differ: $source" >&2; exit 1; }' >/dev/null; then
        echo "po/$language.po has entries whose placeholders differ from their source"
        failed=1
    fi
    fuzzy=$(msgattrib --only-fuzzy --no-obsolete "$po")
    if [ -n "$fuzzy" ]; then
        printf 'po/%s.po has entries marked fuzzy:\n%s\n' "$language" "$fuzzy"
        failed=1
    fi
done
exit "$failed"
