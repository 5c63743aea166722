#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Qt for 64-bit Windows from Debian's own qt6-base source (the version of the host's Qt,
# whose moc, rcc and uic it uses) and installs it into PREFIX (build-qt.sh PREFIX). Only Core, Gui
# and Widgets, the windows, offscreen and minimal platform plugins and the Windows styles are built.
# A complete install leaves PREFIX/.complete; when it is there the script does nothing.
#
# Settings forced by this source: its 3rd-party wintab header is gone, so tablet events are off;
# the windows plugin of 6.4.2 does not compile without OpenGL, so it stays on (dynamic: desktop
# OpenGL or none, chosen at run time); with DirectWrite 3 the plugin does not link.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
prefix=$(realpath -m "$1")
stamp="$prefix/.complete"
[ -f "$stamp" ] && exit 0

work="$prefix.build"
rm -rf "$prefix" "$work"
mkdir -p "$work"
src=$("$root/scripts/windows/fetch-qt-source.sh" "$work")
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)

mkdir -p "$work/build"
cd "$work/build"
"$src/configure" -prefix "$prefix" -qt-host-path /usr \
    -release -shared -strip \
    -nomake examples -nomake tests -nomake benchmarks \
    -opengl dynamic -no-dbus -no-icu -no-pkg-config -no-zstd \
    -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-harfbuzz -qt-doubleconversion -no-freetype \
    -no-feature-sql -no-feature-network -no-feature-testlib -no-feature-printsupport \
    -no-feature-concurrent -no-feature-xml -no-feature-androiddeployqt \
    -no-feature-tabletevent -no-feature-directwrite3 -no-feature-direct2d -no-feature-vulkan \
    -- \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$multiarch/cmake"
cmake --build . --parallel "${JOBS:-$(nproc)}"
cmake --install .
touch "$stamp"
cd /
rm -rf "$work"
