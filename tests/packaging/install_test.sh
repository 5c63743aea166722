#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake --install puts every file of TARVEX in place below the prefix.
# Usage: install_test.sh BUILD_DIR HAS_TARVEX(0|1)
# shellcheck source=tests/packaging/lib.sh
. "$(dirname "$0")/lib.sh"
build=$1 has_tarvex=$2

DESTDIR=$work/root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$work/install.log")"
usr=$work/root/usr

if [ "$has_tarvex" = 1 ]; then
    expect_program "$usr/bin/tarvex"
else
    echo "SKIPPED the check of bin/tarvex: this build has no target tarvex yet"
fi
expect_program "$usr/bin/tarvex-help"
expect_program "$usr/bin/tarvex-setup"
expect_file "$usr/share/tarvex/tarvex.hlp"
expect_file "$usr/share/applications/tarvex.desktop"
expect_file "$usr/share/icons/hicolor/32x32/apps/tarvex.png"
expect_file "$usr/share/man/man1/tarvex.1"

# The icon is the 16-colour 32 x 32 picture the windows and the menu show.
file "$usr/share/icons/hicolor/32x32/apps/tarvex.png" | grep -Eq 'PNG image data, 32 x 32, [1-4]-bit colormap' ||
    fail "the icon is not a 32 x 32 PNG of at most 16 colours: $(file "$usr/share/icons/hicolor/32x32/apps/tarvex.png")"

# The menu entry starts a program and shows an icon that the installation holds.
entry=$usr/share/applications/tarvex.desktop
expect_line "$entry" "[Desktop Entry]"
expect_line "$entry" "Type=Application"
expect_line "$entry" "Icon=tarvex"
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
expect_program "$usr/bin/$exec_program"

# The manual page is well-formed troff.
if command -v groff >/dev/null; then
    warnings=$(groff -man -ww -z "$usr/share/man/man1/tarvex.1" 2>&1)
    [ -z "$warnings" ] || fail "groff warns about tarvex.1: $warnings"
else
    echo "SKIPPED the check of the manual page: groff is not installed"
fi
echo "installed: $(cd "$work/root" && find . -type f | sort | tr '\n' ' ')"
