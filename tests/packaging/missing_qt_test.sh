#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configured where Qt 6 cannot be found, as on a fresh Debian 12, the build stops with what to
# install: the project's script or the apt-get line.
# Usage: missing_qt_test.sh SOURCE_DIR
# shellcheck source=tests/packaging/lib.sh
. "$(dirname "$0")/lib.sh"
source_dir=$1

status=0
cmake -S "$source_dir" -B "$work/build" -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON >"$work/out" 2>&1 ||
    status=$?
[ "$status" -ne 0 ] || fail "cmake went on without Qt: $(cat "$work/out")"
expect_contains "$work/out" "Qt 6.4 or newer with its Widgets (Qt6Config.cmake) was not found"
expect_contains "$work/out" "./scripts/deps.sh"
expect_contains "$work/out" "apt-get install build-essential cmake qt6-base-dev"
echo "without Qt, cmake says what to install"
