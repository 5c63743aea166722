# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shared by the packaging tests: a temporary folder removed at exit, the installation of the build
# tree, a run without a display, and checks that stop the test with a message naming what was
# wrong.
set -eu

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    printf 'FAILED: %s\n' "$*" >&2
    exit 1
}

# install_build BUILD_DIR PREFIX: cmake --install of the build tree below PREFIX (inside DESTDIR
# when that is set), failing with cmake's output.
install_build() {
    cmake --install "$1" --prefix "$2" >"$work/install.log" 2>&1 ||
        fail "cmake --install --prefix $2 failed: $(cat "$work/install.log")"
}

# home_in_work: HOME and XDG_DATA_HOME inside the temporary folder, where menu entries and an
# installation just for the user go.
home_in_work() {
    export HOME=$work/home XDG_DATA_HOME=$work/data
    mkdir -p "$HOME"
}

# without_display COMMAND...: COMMAND as cron or systemd start it, without a display, stopped
# after a minute.
without_display() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 60 "$@"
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
