# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shared by the packaging tests: a temporary folder removed at exit, and checks that stop the
# test with a message naming what was wrong.
set -eu

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    printf 'FAILED: %s\n' "$*" >&2
    exit 1
}

expect_file() {
    [ -f "$1" ] || fail "$1 is missing"
}

expect_program() {
    if [ ! -f "$1" ] || [ ! -x "$1" ]; then fail "$1 is missing or not executable"; fi
}

# expect_line FILE TEXT: some line of FILE is exactly TEXT.
expect_line() {
    grep -qxF -- "$2" "$1" || fail "$1 has no line '$2'; it holds:
$(cat "$1")"
}

# expect_contains FILE TEXT: FILE holds TEXT somewhere.
expect_contains() {
    grep -qF -- "$2" "$1" || fail "$1 does not mention '$2'; it holds:
$(cat "$1")"
}
