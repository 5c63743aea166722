#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds TARVEX from nothing and runs the whole test suite, then the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, then a bounded fuzzing run of the settings
# file's profile functions, then the Windows program's build and tests under Wine. One line per
# step, the tools' output in build/logs/; the whole output of every test that fails; at the end
# "N passed, N failed" over all stages, and status 1 when anything failed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/steps.sh
count_tests
./scripts/deps.sh
check format "Checking the C++ format" ./scripts/check-format.sh
check layers "Checking that no include points up a layer" ./scripts/check-layers.sh
rm -rf build/test build/sanitize build/fuzz

step test-configure "Configuring the test build (build/test)" \
    cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVEX_WERROR=ON
step test-build "Building TARVEX and its tests" cmake --build build/test -j "$(nproc)"
run_ctest tests "Running the tests" build/test -j "$(nproc)" --timeout 600

./scripts/test-sanitizers.sh
./scripts/fuzz.sh 60
./scripts/test-windows.sh
