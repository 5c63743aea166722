#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows part of the test command: builds the Windows program and its zip
# (scripts/build-windows.sh), cross-builds the tests of platform, settings, housekeeping and
# driver and the Windows program's own tests, and runs them all under Wine on an Xvfb display.
# JOBS sets the parallel build and test jobs (default: all processors).
set -euo pipefail
# shellcheck source=scripts/windows/environment.sh
source "$(dirname "$0")/windows/environment.sh"
count_tests
./scripts/deps.sh unzip
./scripts/build-windows.sh
zips=("$PWD"/build/windows/tarvex-*-windows-x64.zip)
zip=${zips[0]}

find_windows_libraries
build=build/windows-test
rm -rf "$build"
step windows-test-configure "Configuring the Windows test build ($build)" \
    cmake -S . -B "$build" "${windows_cmake[@]}" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/scripts/windows/wine-run.sh" -DTARVEX_WINDOWS_ZIP="$zip"
step windows-test-build "Building the Windows tests" cmake --build "$build" --parallel "$JOBS"

# Wine needs an X display even for the hidden runs; a display of our own, on a free number.
number=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number" >/dev/null 2>&1 &
xvfb=$!
at_exit 'kill "$xvfb" 2>/dev/null; rm -f "$number"'
for _ in $(seq 300); do [ -s "$number" ] && break; sleep 0.1; done
[ -s "$number" ] || { echo "test-windows.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$number")"
# Wine's desktop takes the size of the X display its first program ran on, for as long as the
# prefix's wineserver lives, so two runs on two displays at once would place windows on the
# wrong screen: one run at a time uses the prefix, after the last run's server has ended.
export WINEPREFIX="${WINEPREFIX:-$cache/wine}"
mkdir -p "$(dirname "$WINEPREFIX")"
exec 8>"$WINEPREFIX.display.lock"
flock 8
if [ -f "$WINEPREFIX/.made" ]; then wineserver --wait; fi
run_ctest tests-windows "Running the Windows tests under Wine" "$build" -j "$JOBS" --timeout 600
