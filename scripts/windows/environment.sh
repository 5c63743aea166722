# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced first by build-windows.sh and test-windows.sh, which start alike: in the project's
# folder, with the steps of steps.sh, the parallel jobs, and the Windows builds of Qt and
# GoogleTest in the cache.
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
# shellcheck source=scripts/steps.sh
source scripts/steps.sh

# JOBS sets the parallel build and test jobs (default: all processors); exported, so that
# test-windows.sh hands its own to build-windows.sh.
export JOBS="${JOBS:-$(nproc)}"
# Qt and GoogleTest for Windows are built once into the cache and reused afterwards; Wine's
# prefix for the tests lives there too.
cache="${XDG_CACHE_HOME:-$HOME/.cache}/tarvex"

# upstream PACKAGE: the upstream version of an installed Debian package.
upstream() { dpkg-query -W -f='${source:Upstream-Version}' "$1" | sed 's/+.*//'; }

# find_windows_libraries: sets qt and gtest to the cache's folders for the Windows builds of the
# installed Qt and GoogleTest, and windows_cmake to the cmake options of a Windows build against
# them. Called once build-windows.sh has installed qt6-base-dev and googletest.
# shellcheck disable=SC2034  # the scripts that source this file read what it sets
find_windows_libraries() {
    qt="$cache/qt-$(upstream qt6-base-dev)-mingw-x64"
    gtest="$cache/googletest-$(upstream googletest)-mingw-x64"
    windows_cmake=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVEX_WERROR=ON
        -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake"
        -DTARVEX_WINDOWS_PREFIXES="$qt;$gtest")
}
