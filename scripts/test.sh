#!/usr/bin/env bash
# Builds TARVEX from nothing and runs the whole test suite; fails when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
build=build/test
rm -rf "$build"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVEX_WERROR=ON
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300
