#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake --install puts every file of TARVEX in place below the prefix, each naming the release.
# Usage: install_test.sh BUILD_DIR RELEASE
# shellcheck source=tests/packaging/lib.sh
. "$(dirname "$0")/lib.sh"
build=$1 release=$2

DESTDIR=$work/root install_build "$build" /usr
usr=$work/root/usr

expect_program "$usr/bin/tarvex"
expect_program "$usr/bin/tarvex-help"
expect_program "$usr/bin/tarvex-setup"
expect_file "$usr/share/tarvex/tarvex.hlp"
expect_file "$usr/share/tarvex/tarvex.de.hlp"
expect_file "$usr/share/applications/tarvex.desktop"
expect_file "$usr/share/applications/tarvex-help.desktop"
for page in tarvex tarvex-setup tarvex-help; do expect_file "$usr/share/man/man1/$page.1.gz"; done
expect_file "$usr/lib/tarvex/modules/tarvex-gui.so"

# The installed program finds its windows below the prefix, not in the build tree: a run mode 3
# start shows the window and ends.
# shellcheck source=scripts/tarvex-ini.sh
. "$(dirname "$0")/../../scripts/tarvex-ini.sh"
tnc=$work/tnc
mkdir -p "$tnc/7decode" "$tnc/7plusold" "$tnc/mail/receive" "$work/runtime"
chmod 700 "$work/runtime"
write_tarvex_ini "$tnc" RunMode=3
ln -s "$usr/bin/tarvex" "$tnc/tarvex"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/runtime "$tnc/tarvex" >"$work/windowed.log" 2>&1 ||
    fail "the installed program's run with windows failed: $(cat "$work/windowed.log")"

# The icon is the 16-colour picture the windows and the menu show, in every size a menu asks for.
for size in 16 32 48 64 128 256; do
    icon=$usr/share/icons/hicolor/${size}x$size/apps/tarvex.png
    expect_file "$icon"
    file "$icon" | grep -Eq "PNG image data, $size x $size, [1-4]-bit colormap" ||
        fail "the icon is not a $size x $size PNG of at most 16 colours: $(file "$icon")"
done
# The larger ones repeat each pixel of the 32 x 32 original, so they stay as crisp as it is.
if command -v compare >/dev/null; then
    original=$usr/share/icons/hicolor/32x32/apps/tarvex.png
    for size in 64 128 256; do
        convert "$original" -sample "${size}x$size" "$work/sampled.png"
        differing=$(compare -metric AE "$usr/share/icons/hicolor/${size}x$size/apps/tarvex.png" \
            "$work/sampled.png" null: 2>&1) || true
        [ "$differing" = 0 ] || fail "the $size x $size icon is not the original scaled: $differing pixels differ"
    done
else
    echo "SKIPPED the comparison of the icon sizes: ImageMagick is not installed"
fi
# For every other size, the picture as squares (svg_icon_test.py compares them with its pixels).
svg=$usr/share/icons/hicolor/scalable/apps/tarvex.svg
expect_file "$svg"
file "$svg" | grep -q "SVG Scalable Vector Graphics image" || fail "tarvex.svg is no SVG: $(file "$svg")"

# Without a display the help viewer says so in one line and fails, instead of Qt's abort.
status=0
without_display "$usr/bin/tarvex-help" >"$work/help.out" 2>"$work/help.err" || status=$?
[ "$status" -eq 2 ] || fail "tarvex-help without a display exited with $status: $(cat "$work/help.err")"
[ ! -s "$work/help.out" ] || fail "tarvex-help without a display wrote on stdout: $(cat "$work/help.out")"
[ "$(wc -l <"$work/help.err")" -eq 1 ] || fail "tarvex-help without a display said more than one line: $(cat "$work/help.err")"
expect_contains "$work/help.err" "tarvex-help: no display"

# Its options answer on standard output without a display and open no window; an unknown one
# is refused.
for option in --help -h --version; do
    without_display "$usr/bin/tarvex-help" "$option" >"$work/help.out" 2>"$work/help.err" || fail "tarvex-help $option exited with $?"
    [ ! -s "$work/help.err" ] || fail "tarvex-help $option wrote on stderr: $(cat "$work/help.err")"
done
expect_line "$work/help.out" "tarvex-help $release"
without_display "$usr/bin/tarvex" --version >"$work/version.out" ||
    fail "tarvex --version exited with $?"
[ "$(head -n1 "$work/version.out")" = "tarvex $release" ] ||
    fail "tarvex --version says '$(head -n1 "$work/version.out")', not 'tarvex $release'"
"$usr/bin/tarvex-help" --help >"$work/help.out"
expect_contains "$work/help.out" "Usage: tarvex-help [FILE]"
status=0
"$usr/bin/tarvex-help" --frobnicate >"$work/help.out" 2>"$work/help.err" || status=$?
[ "$status" -eq 2 ] || fail "tarvex-help --frobnicate exited with $status"
expect_contains "$work/help.err" "tarvex-help: unknown option '--frobnicate'"

# Each desktop entry starts its program, shows an icon that the installation holds and names the
# class of that program's windows: the program's own, found for its windows and hidden from the
# menu, and the help viewer's, which the menu shows.
for program in tarvex tarvex-help; do
    entry=$usr/share/applications/$program.desktop
    expect_line "$entry" "[Desktop Entry]"
    expect_line "$entry" "Type=Application"
    expect_line "$entry" "Icon=tarvex"
    expect_line "$entry" "Exec=$program"
    expect_program "$usr/bin/$program"
    expect_line "$entry" "StartupWMClass=$program"
done
expect_line "$usr/share/applications/tarvex.desktop" "NoDisplay=true"
! grep -q '^NoDisplay=' "$usr/share/applications/tarvex-help.desktop" || fail "the menu hides TARVEX Help"
# A German desktop names and explains both in German, from the catalogue; so does a software
# centre.
expect_line "$usr/share/applications/tarvex-help.desktop" "Name[de]=TARVEX-Hilfe"
for entry in tarvex tarvex-help; do
    grep -q '^Comment\[de\]=..*7PLUS-Ordner' "$usr/share/applications/$entry.desktop" ||
        fail "$entry.desktop has no German comment"
done
expect_contains "$usr"/share/metainfo/*.metainfo.xml \
    '<summary xml:lang="de">Hält die 7PLUS-Ordner eines Packet-Radio-Terminals in Ordnung</summary>'

# The manual pages are well-formed and have the sections readers look for.
if command -v man >/dev/null; then
    for page in tarvex tarvex-setup tarvex-help; do
        file=$usr/share/man/man1/$page.1.gz
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >"$work/$page.txt")
        [ -z "$warnings" ] || fail "man warns about $page.1: $warnings"
        tail -n1 "$work/$page.txt" | grep -qF "TARVEX $release " ||
            fail "$page.1 does not name TARVEX $release at its foot: $(tail -n1 "$work/$page.txt")"
        for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" FILES "SEE ALSO"; do
            grep -qx "$section" "$work/$page.txt" || fail "$page.1 has no section $section"
        done
    done
else
    echo "SKIPPED the check of the manual pages: man is not installed"
fi
echo "installed: $(cd "$work/root" && find . -type f | sort | tr '\n' ' ')"
