#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows part of the test command: builds the Windows program and its zip
# (scripts/build-windows.sh), cross-builds the tests of platform, settings, housekeeping and
# driver and the Windows program's own tests, and runs them all under Wine on an Xvfb display.
# JOBS sets the parallel build and test jobs (default: all processors).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/steps.sh
count_tests
./scripts/deps.sh unzip
JOBS="${JOBS:-$(nproc)}" ./scripts/build-windows.sh
zips=("$PWD"/build/windows/tarvex-*-windows-x64.zip)
zip=${zips[0]}

cache="${XDG_CACHE_HOME:-$HOME/.cache}/tarvex"
upstream() { dpkg-query -W -f='${source:Upstream-Version}' "$1" | sed 's/+.*//'; }
qt="$cache/qt-$(upstream qt6-base-dev)-mingw-x64"
gtest="$cache/googletest-$(upstream googletest)-mingw-x64"
build=build/windows-test
rm -rf "$build"
step windows-test-configure "Configuring the Windows test build ($build)" \
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVEX_WERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DTARVEX_WINDOWS_PREFIXES="$qt;$gtest" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/scripts/windows/wine-run.sh" -DTARVEX_WINDOWS_ZIP="$zip"
step windows-test-build "Building the Windows tests" cmake --build "$build" --parallel "${JOBS:-$(nproc)}"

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
run_ctest tests-windows "Running the Windows tests under Wine" "$build" -j "${JOBS:-$(nproc)}" \
    --timeout 600
