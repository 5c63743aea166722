#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the chaos rounds (tests/reliability/ChaosTest.cpp) for MINUTES minutes (chaos.sh MINUTES,
# 10 by default) as the user running it and, where the machine can switch users (root with
# setpriv), as long again as the user nobody. Builds them first in build/chaos. A failing round
# prints its seed: TARVEX_CHAOS_SEED=S TARVEX_CHAOS_ROUNDS=1 build/chaos/tests/reliability/chaos_test
# runs it again. chaos.sh --windows MINUTES runs the Windows program's chaos rounds under Wine
# instead (scripts/test-windows.sh --chaos MINUTES); there a failing round's seed S is run again
# by TARVEX_CHAOS_SEED=S TARVEX_CHAOS_ROUNDS=1 scripts/chaos.sh --windows.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --windows ]; then exec scripts/test-windows.sh --chaos "${2:-10}"; fi
source scripts/steps.sh
count_tests
minutes=${1:-10}
./scripts/deps.sh
build=build/chaos
step chaos-configure "Configuring the chaos build ($build)" \
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
step chaos-build "Building TARVEX and the chaos rounds" \
    cmake --build "$build" -j "$(nproc)" --target tarvex chaos_test
export TARVEX_CHAOS_SECONDS=$((minutes * 60))
check chaos "Chaos rounds for $minutes minutes as $(id -un)" "$build/tests/reliability/chaos_test"
grep -a "rounds from seed" "$(log_of chaos)" | sed 's/^/  /'
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
    check chaos-unprivileged "Chaos rounds for $minutes minutes as nobody" \
        tests/reliability/chaos_unprivileged.sh "$build/tests/reliability/chaos_test" "$build/bin/tarvex"
    grep -a "rounds from seed" "$(log_of chaos-unprivileged)" | sed 's/^/  /'
fi
