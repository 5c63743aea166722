#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds TARVEX for 64-bit Windows on this Debian machine and makes
# build/windows/tarvex-VERSION-windows-x64.zip. Installs what it needs with apt-get, builds Qt and
# GoogleTest for Windows once into ${XDG_CACHE_HOME:-$HOME/.cache}/tarvex (reused afterwards; the
# Qt build takes about an hour of CPU time, 17 minutes with four jobs), then TARVEX against them
# in build/windows/tarvex.
# JOBS sets the parallel build jobs (default: all processors).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh g++-mingw-w64-x86-64-posix ninja-build qt6-base-dev-tools googletest xz-utils \
    wine wine64

cache="${XDG_CACHE_HOME:-$HOME/.cache}/tarvex"
upstream() { dpkg-query -W -f='${source:Upstream-Version}' "$1" | sed 's/+.*//'; }
qt="$cache/qt-$(upstream qt6-base-dev)-mingw-x64"
gtest="$cache/googletest-$(upstream googletest)-mingw-x64"
./scripts/windows/build-qt.sh "$qt"
./scripts/windows/build-googletest.sh "$gtest"

build=build/windows
rm -rf "$build"
cmake -S . -B "$build/tarvex" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVEX_WERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DTARVEX_WINDOWS_PREFIXES="$qt;$gtest" \
    -DTARVEX_BUILD_TESTS=OFF
cmake --build "$build/tarvex" --parallel "${JOBS:-$(nproc)}"
(cd "$build/tarvex" && cpack -C RelWithDebInfo -B "$PWD/../package")
zips=("$build"/package/tarvex-*-windows-x64.zip)
[ -f "${zips[0]}" ] || { echo "build-windows.sh: cpack made no zip in $build/package" >&2; exit 1; }
mv "${zips[0]}" "$build/"
rm -rf "$build/package"
echo "$PWD/$build/$(basename "${zips[0]}")"
