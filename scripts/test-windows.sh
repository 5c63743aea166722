#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows part of the test command: builds the Windows program and its zip
# (scripts/build-windows.sh), cross-builds the tests of platform, settings, housekeeping and
# driver and the Windows program's own tests, and runs them all under Wine on an Xvfb display.
# JOBS sets the parallel build and test jobs (default: all processors).
# test-windows.sh --chaos MINUTES builds the same, but runs only the Windows chaos rounds, for
# MINUTES minutes (scripts/chaos.sh --windows MINUTES); with TARVEX_CHAOS_SEED=S and
# TARVEX_CHAOS_ROUNDS=1 it runs the failing round of seed S again.
set -euo pipefail
chaos_minutes=
if [ "${1:-}" = --chaos ]; then chaos_minutes=${2:-10}; fi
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
    -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/scripts/windows/wine-run.sh" -DTARVEX_WINDOWS_ZIP="$zip" \
    ${chaos_minutes:+-DTARVEX_CHAOS_SECONDS=$((chaos_minutes * 60))}
step windows-test-build "Building the Windows tests" cmake --build "$build" --parallel "$JOBS"

# Wine needs an X display even for the hidden runs: a display of our own, on a free number,
# started as every test of the program's windows starts its own.
# shellcheck source=tests/support/xvfb.sh
source tests/support/xvfb.sh
fail() {
    echo "test-windows.sh: $*" >&2
    exit 1
}
xvfb_work=$(mktemp -d)
at_exit '[ -z "${xvfb_pid:-}" ] || stop_process "$xvfb_pid"; rm -rf "$xvfb_work"'
start_xvfb "$xvfb_work"
# Wine's desktop takes the size of the X display its first program ran on, for as long as the
# prefix's wineserver lives, so two runs on two displays at once would place windows on the
# wrong screen: one run at a time uses the prefix, after the last run's server has ended.
export WINEPREFIX="${WINEPREFIX:-$cache/wine}"
mkdir -p "$(dirname "$WINEPREFIX")"
exec 8>"$WINEPREFIX.display.lock"
flock 8
if [ -f "$WINEPREFIX/.made" ]; then wineserver --wait; fi
if [ -n "$chaos_minutes" ]; then
    check windows-chaos "Windows chaos rounds for $chaos_minutes minutes under Wine" \
        ctest --test-dir "$build" -R '^windows_chaos_test$' --verbose
    grep -a "rounds from seed" "$(log_of windows-chaos)" | sed 's/^[0-9]*: /  /'
    exit 0
fi
run_ctest tests-windows "Running the Windows tests under Wine" "$build" -j "$JOBS" --timeout 600
