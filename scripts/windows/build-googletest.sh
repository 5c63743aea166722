#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds GoogleTest and GoogleMock for 64-bit Windows from the source Debian's googletest package
# ships and installs the static libraries into PREFIX (build-googletest.sh PREFIX). A complete
# install leaves PREFIX/.complete; when it is there the script does nothing.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
prefix=$(realpath -m "$1")
[ -f "$prefix/.complete" ] && exit 0

work="$prefix.build"
rm -rf "$prefix" "$work"
cmake -S /usr/src/googletest -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=ON
cmake --build "$work" --parallel "${JOBS:-$(nproc)}"
cmake --install "$work"
touch "$prefix/.complete"
rm -rf "$work"
