#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds TARVEX and its tests with AddressSanitizer and UndefinedBehaviorSanitizer in
# build/sanitize and runs the whole test suite there; any memory error, leak or undefined
# behaviour fails the test that met it. Leaks of Qt and the libraries below it are
# suppressed by tests/sanitizer/lsan.supp; none of our code is.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/steps.sh
count_tests
./scripts/deps.sh
build=build/sanitize
step sanitize-configure "Configuring the sanitizer build ($build)" \
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVEX_WERROR=ON -DTARVEX_SANITIZE=ON
step sanitize-build "Building TARVEX and its tests with the sanitizers" \
    cmake --build "$build" -j "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The packaging tests build and install release packages; they say nothing about memory
# safety and ran already in the normal build.
run_ctest tests-sanitize "Running the tests under the sanitizers" "$build" -j "$(nproc)" \
    --timeout 600 -E '^packaging\.'
