#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the INI fuzzer with clang and runs it: for 60 seconds by default (the CI run), or for
# the number of seconds given as the first argument. Further arguments go to libFuzzer as
# they are (for example -runs=1000000 or -jobs=4). Fails when the fuzzer finds a crash, a
# hang or a wrong read-back; the input that did it is left in build/fuzz/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/steps.sh
count_tests
seconds=${1:-60}
[ $# -gt 0 ] && shift

# clang and its libFuzzer runtime (Debian 12: clang 14).
./scripts/deps.sh clang libclang-rt-14-dev

build=build/fuzz
step fuzz-configure "Configuring the fuzzer build ($build)" \
    cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARVEX_FUZZ=ON -DTARVEX_BUILD_TESTS=OFF
step fuzz-build "Building the fuzzer" cmake --build "$build" --target ini_fuzzer -j "$(nproc)"

corpus="$build/corpus/ini"
mkdir -p "$corpus" "$build/artifacts"
# libFuzzer's progress lines (one per new input) are left out of what a failure shows.
fuzz() {
    "$build/fuzz/ini_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -dict=fuzz/ini.dict -artifact_prefix="$build/artifacts/" -print_final_stats=1 "$@" \
        "$corpus" fuzz/seeds/ini 2>&1 | { grep -avE '^#[0-9]+\s' || true; }
}
check fuzz "Fuzzing the profile functions for $seconds seconds" fuzz "$@"
