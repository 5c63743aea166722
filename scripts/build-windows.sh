#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds TARVEX for 64-bit Windows on this Debian machine and makes
# build/windows/tarvex-VERSION-windows-x64.zip, whose path it prints last. Installs what it needs
# with apt-get, builds Qt and GoogleTest for Windows once into ${XDG_CACHE_HOME:-$HOME/.cache}/tarvex
# (reused afterwards; the Qt build takes about an hour of CPU time, 17 minutes with four jobs),
# then TARVEX against them in build/windows/tarvex. One line per step; the tools' output is in
# build/logs/.
# JOBS sets the parallel build jobs (default: all processors).
set -euo pipefail
# shellcheck source=scripts/windows/environment.sh
source "$(dirname "$0")/windows/environment.sh"
./scripts/deps.sh g++-mingw-w64-x86-64-posix ninja-build qt6-base-dev-tools googletest xz-utils \
    wine wine64

find_windows_libraries
if [ ! -f "$qt/.complete" ]; then
    step windows-qt "Building Qt $(upstream qt6-base-dev) for Windows, once (about an hour of CPU)" \
        ./scripts/windows/build-qt.sh "$qt"
fi
if [ ! -f "$gtest/.complete" ]; then
    step windows-googletest "Building GoogleTest for Windows, once" \
        ./scripts/windows/build-googletest.sh "$gtest"
fi

build=build/windows
rm -rf "$build"
step windows-configure "Configuring the Windows build ($build/tarvex)" \
    cmake -S . -B "$build/tarvex" "${windows_cmake[@]}" -DTARVEX_BUILD_TESTS=OFF
step windows-build "Building TARVEX for Windows" cmake --build "$build/tarvex" --parallel "$JOBS"
step windows-zip "Packing the zip" \
    bash -c 'cd "$1" && cpack -C RelWithDebInfo -B "$PWD/../package"' - "$build/tarvex"
zips=("$build"/package/tarvex-*-windows-x64.zip)
[ -f "${zips[0]}" ] || { echo "build-windows.sh: cpack made no zip in $build/package" >&2; exit 1; }
mv "${zips[0]}" "$build/"
rm -rf "$build/package"
echo "$PWD/$build/$(basename "${zips[0]}")"
