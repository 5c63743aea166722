#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the build tree with cpack, the way scripts/package.sh does, for
# the tests that check it (deb.sh). OUT_DIR is emptied first, so that no test ever checks a
# package of an earlier build. Skips (77) when a packaging tool is missing.
# Usage: build_deb.sh BUILD_DIR VERSION OUT_DIR
# shellcheck source=tests/packaging/lib.sh
. "$(dirname "$0")/lib.sh"
# shellcheck source=tests/packaging/deb.sh
. "$(dirname "$0")/deb.sh"
build=$1 version=$2 out=$3

rm -rf "$out"
mkdir -p "$out"
for tool in cpack dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/deps.sh installs it)"
done
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$out/cpack.log")"
deb=$(deb_name "$out" "$version")
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$out")"
echo "built $(basename "$deb")"
