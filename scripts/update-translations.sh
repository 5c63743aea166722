#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# update-translations.sh: collects every text of src/ and data/tarvex-setup that goes through
# the translation calls, and those of the desktop entries and the metainfo, into po/tarvex.pot and merges it into each catalogue of po/LINGUAS, so a
# new text waits there for its translation (the catalogue test names it until it has one).
# update-translations.sh --add LL: the same, and starts po/LL.po for the language LL.
# update-translations.sh --pot FILE: writes the template alone to FILE, changing nothing in po/
# (the catalogue test compares the catalogues with it).
# Run it after adding or changing a text, and after a merge of po/ that conflicted.
set -euo pipefail
usage() {
    echo "usage: $0 [--add LANGUAGE | --pot FILE]" >&2
    exit 2
}
add=
pot=
case ${1:-} in
--add) [ "$#" -eq 2 ] || usage; add=$2 ;;
--pot) [ "$#" -eq 2 ] || usage; pot=$(realpath -m -- "$2") ;;
"") ;;
*) usage ;;
esac
cd "$(dirname "$0")/.."
only_pot=false
if [ -n "$pot" ]; then only_pot=true; else pot=po/tarvex.pot; fi
# File names only, no line numbers, in the files' order: an entry moves only when its text
# does, so that two branches' new texts merge.
common=(--from-code=UTF-8 --add-location=file --sort-by-file --no-wrap --package-name=tarvex
        --msgid-bugs-address=https://example.org/tarvex/issues --copyright-holder= -o "$pot")
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # New files too, before they are added.
    mapfile -t sources < <(git ls-files --cached --others --exclude-standard 'src/*.cpp' 'src/*.h' |
        LC_ALL=C sort)
else
    mapfile -t sources < <(find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)
fi
# The program's calls (platform/Translation.h), none of gettext's default names; a text with
# %1 and the like is a Qt-style format, whose numbers msgfmt --check matches in translations.
xgettext "${common[@]}" --language=C++ --qt --keyword= --keyword=Tr --keyword=TrIn:1c,2 \
    --keyword=TrN:1,2 --keyword=TrMark "${sources[@]}"
# tarvex-setup's: gettext's shell tool and the script's say_t and fail_t.
xgettext "${common[@]}" --join-existing --language=Shell --keyword= --keyword=gettext \
    --keyword=ngettext:1,2 --keyword=say_t --keyword=fail_t data/tarvex-setup
# The desktop entries' names, comments and keywords, and the AppStream metainfo's texts, which
# the build merges back into them from the catalogues (msgfmt --desktop, --xml).
xgettext "${common[@]}" --join-existing --language=Desktop data/tarvex.desktop \
    data/tarvex-help.desktop
xgettext "${common[@]}" --join-existing --its=/usr/share/gettext/its/metainfo.its \
    data/tarvex.metainfo.xml.in
# The creation date would change the file on every run.
sed -i -e '1,3c\\# SPDX-License-Identifier: GPL-3.0-or-later\n# The texts of TARVEX to translate, made by scripts/update-translations.sh.' \
    -e '/^"POT-Creation-Date:/d' -e 's/^"Content-Type: text\/plain; charset=CHARSET/"Content-Type: text\/plain; charset=UTF-8/' "$pot"
if $only_pot; then exit 0; fi
if [ -n "$add" ] && [ ! -e "po/$add.po" ]; then
    msginit --no-translator --no-wrap --locale="$add" --input="$pot" --output-file="po/$add.po"
    grep -qx "$add" po/LINGUAS || echo "$add" >>po/LINGUAS
fi
for language in $(grep -v '^#' po/LINGUAS); do
    po=po/$language.po
    msgmerge --quiet --update --backup=none --add-location=file --sort-by-file --no-wrap "$po" "$pot"
    # Texts no longer in the sources go; git keeps them.
    msgattrib --no-obsolete --add-location=file --sort-by-file --no-wrap -o "$po" "$po"
    sed -i '/^"POT-Creation-Date:/d' "$po"
done
