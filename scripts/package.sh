#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of TARVEX: installs what the build needs, configures a Release build
# without tests in build/package, builds it, runs cpack and prints the path of the .deb last.
# One line per step; the tools' output is in build/logs/.
#
#   ./scripts/package.sh        then   apt-get install -y ./build/package/tarvex_*.deb
#
# as root; as an ordinary user put sudo in front of both.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/steps.sh
./scripts/deps.sh
build=build/package
step package-configure "Configuring the release build ($build)" \
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTARVEX_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr
step package-build "Building TARVEX" cmake --build "$build" -j "$(nproc)"
rm -f "$build"/tarvex_*.deb
step package-cpack "Making the Debian package" bash -c 'cd "$1" && cpack --config CPackConfig.cmake' - "$build"
debs=("$build"/tarvex_*.deb)
[ -f "${debs[0]}" ] || { echo "package.sh: cpack made no package in $build" >&2; exit 1; }
echo "$(pwd)/${debs[0]}"
