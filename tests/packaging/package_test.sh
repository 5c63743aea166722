#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package cpack builds from the build tree (packaging.deb_build) has its dependencies
# worked out from the libraries the programs link, and every installed file inside.
# Usage: package_test.sh DEB_DIR VERSION
# shellcheck source=tests/packaging/lib.sh
. "$(dirname "$0")/lib.sh"
# shellcheck source=tests/packaging/deb.sh
. "$(dirname "$0")/deb.sh"
debs=$1 version=$2

built_deb "$debs" "$version"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tarvex ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Section)" = hamradio ] || fail "Section is '$(field Section)'"
# Name <address>, the form Debian's tools can write to.
grep -Eq '^[^<>@]+ <[^<>@ ]+@[^<>@ ]+\.[a-z]+>$' <<<"$(field Maintainer)" ||
    fail "Maintainer is '$(field Maintainer)', not 'Name <e-mail address>'"
depends=$(field Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
    grep -Eq "(^|, )$library( |,|$)" <<<"$depends" || fail "Depends lacks $library: '$depends'"
done
# With it Qt's own texts are in the user's language.
[ "$(field Recommends)" = qt6-translations-l10n ] || fail "Recommends is '$(field Recommends)'"

dpkg-deb -c "$deb" | awk '{print $NF}' >"$work/contents"
expected=(./usr/bin/tarvex ./usr/bin/tarvex-help ./usr/bin/tarvex-setup
          ./usr/share/tarvex/tarvex.hlp ./usr/share/tarvex/tarvex.de.hlp
          ./usr/share/applications/tarvex.desktop
          ./usr/share/applications/tarvex-help.desktop
          ./usr/share/icons/hicolor/scalable/apps/tarvex.svg
          ./usr/share/doc/tarvex/copyright ./usr/share/doc/tarvex/changelog.gz
          ./usr/share/doc/tarvex/USER_GUIDE.md ./usr/lib/systemd/user/tarvex@.service
          ./usr/lib/systemd/user/tarvex@.timer)
for page in tarvex tarvex-setup tarvex-help; do expected+=("./usr/share/man/man1/$page.1.gz"); done
for size in 16 32 48 64 128 256; do expected+=("./usr/share/icons/hicolor/${size}x$size/apps/tarvex.png"); done
grep -Eq '^\./usr/share/metainfo/[^/]+\.metainfo\.xml$' "$work/contents" || fail "no AppStream metainfo"
for path in "${expected[@]}"; do expect_line "$work/contents" "$path"; done
# The changelog's newest entry is the package's version.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/tarvex/changelog.gz | gzip -dc | head -n1 >"$work/newest"
expect_contains "$work/newest" "tarvex ($version) "
echo "$(basename "$deb"): Depends: $depends"
