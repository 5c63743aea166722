#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds TARVEX from nothing and runs the whole test suite, then the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, then a bounded fuzzing run of the settings
# file's profile functions, then the Windows program's build and tests under Wine. Fails when any
# of them fails.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
./scripts/check-format.sh
./scripts/check-layers.sh
rm -rf build/test build/sanitize build/fuzz

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVEX_WERROR=ON
cmake --build build/test -j "$(nproc)"
ctest --test-dir build/test --output-on-failure -j "$(nproc)" --timeout 600

./scripts/test-sanitizers.sh
./scripts/fuzz.sh 60
./scripts/test-windows.sh
