# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shared by the tests of the Debian package. packaging.deb_build (build_deb.sh) builds it once
# from the build tree with cpack, the way scripts/package.sh does, into a folder of its own that
# it empties first; the tests that need the package require that fixture and take it from there.
# Needs lib.sh sourced first.

# skip REASON: stops the test as skipped, saying why.
skip() {
    printf 'SKIPPED: %s\n' "$*" >&2
    exit 77
}

# deb_name OUT_DIR VERSION: the path of the package in OUT_DIR.
deb_name() {
    echo "$1/tarvex_${2}_$(dpkg --print-architecture).deb"
}

# built_deb OUT_DIR VERSION: sets deb to the package packaging.deb_build made in OUT_DIR; skips
# when it made none, as it skips where a packaging tool is missing.
built_deb() {
    command -v dpkg >/dev/null || skip "dpkg is not installed (scripts/deps.sh installs it)"
    deb=$(deb_name "$1" "$2")
    [ -f "$deb" ] || skip "packaging.deb_build made no $(basename "$deb") (skipped or not run)"
}
