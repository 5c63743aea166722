# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shared by the tests that need the Debian package: builds it from the build tree with cpack, the
# way scripts/package.sh does. Needs lib.sh sourced first.

# skip REASON: stops the test as skipped, saying why.
skip() {
    printf 'SKIPPED: %s\n' "$*" >&2
    exit 77
}

# make_deb BUILD_DIR VERSION OUT_DIR: packs the build tree into OUT_DIR and sets deb to the path
# of the package; skips when a packaging tool is missing and fails when cpack makes no package.
make_deb() {
    local build=$1 version=$2 out=$3 tool
    for tool in cpack dpkg-deb dpkg-shlibdeps; do
        command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/deps.sh installs it)"
    done
    cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
        fail "cpack failed: $(cat "$out/cpack.log")"
    deb=$out/tarvex_${version}_$(dpkg --print-architecture).deb
    [ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$out")"
}
