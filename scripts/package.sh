#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of TARVEX: installs what the build needs, configures a Release build
# without tests in build/package, builds it, runs cpack and prints the path of the .deb.
#
#   ./scripts/package.sh        then   apt-get install -y ./build/package/tarvex_*.deb
#
# as root; as an ordinary user put sudo in front of both.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
build=build/package
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTARVEX_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/tarvex_*.deb
(cd "$build" && cpack --config CPackConfig.cmake)
debs=("$build"/tarvex_*.deb)
[ -f "${debs[0]}" ] || { echo "package.sh: cpack made no package in $build" >&2; exit 1; }
echo "$(pwd)/${debs[0]}"
