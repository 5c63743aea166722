#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's own checkers pass the package: lintian finds no error and no warning, the desktop
# entries pass desktop-file-validate and the AppStream metadata passes appstreamcli.
# Usage: lint_test.sh DEB_DIR VERSION (the package packaging.deb_build made)
# shellcheck source=tests/packaging/lib.sh
. "$(dirname "$0")/lib.sh"
# shellcheck source=tests/packaging/deb.sh
. "$(dirname "$0")/deb.sh"
debs=$1 version=$2

for tool in lintian desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/deps.sh installs it)"
done
built_deb "$debs" "$version"

# Errors and warnings fail; the informational tags are printed for the reader.
lintian --allow-root --fail-on none --info --display-info "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian failed on $(basename "$deb"): $(cat "$work/lintian.log")"
if grep -Eq '^[EW]: ' "$work/lintian.log"; then
    fail "lintian objects to $(basename "$deb"):
$(grep -E '^[EW]: ' "$work/lintian.log")"
fi
echo "lintian: no error and no warning; for information:"
grep '^I: ' "$work/lintian.log" || echo "  none"

root=$work/root
dpkg-deb -x "$deb" "$root"
for entry in tarvex tarvex-help; do
    desktop-file-validate "$root/usr/share/applications/$entry.desktop" >"$work/desktop.log" 2>&1 ||
        fail "desktop-file-validate $entry.desktop: $(cat "$work/desktop.log")"
    [ ! -s "$work/desktop.log" ] || fail "desktop-file-validate has hints on $entry.desktop: $(cat "$work/desktop.log")"
done

metainfos=("$root"/usr/share/metainfo/*.metainfo.xml)
[ -f "${metainfos[0]}" ] || fail "the package has no AppStream metainfo"
appstreamcli validate --no-net --pedantic "${metainfos[0]}" >"$work/appstream.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$work/appstream.log")"
# The metadata launches the menu entry the package shows, and names the package's version.
expect_contains "${metainfos[0]}" '<launchable type="desktop-id">tarvex-help.desktop</launchable>'
expect_contains "${metainfos[0]}" "<release version=\"$version\""
echo "desktop-file-validate and appstreamcli validate pass"
