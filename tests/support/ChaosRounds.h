// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <thread>
#include <vector>

namespace tarvex::test {

// The number in the environment variable `name`, or `otherwise` when it is unset or empty.
inline long long EnvNumber(const char* name, long long otherwise) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoll(value) : otherwise;
}

// Runs chaos rounds, each with the seed after the last one's, from TARVEX_CHAOS_SEED (random by
// default): for TARVEX_CHAOS_SECONDS seconds (30 by default), or TARVEX_CHAOS_ROUNDS rounds when
// that is set. Most of a round is spent waiting for the programs it starts, so rounds run side by
// side on TARVEX_CHAOS_WORKERS threads: `workers` by default, one for a set number of rounds,
// so that a replayed round runs alone. `round` is called on those threads. Gives the first seed.
inline std::uint64_t RunChaosRounds(int workers, const std::function<void(std::uint64_t)>& round) {
    using Steady = std::chrono::steady_clock;
    const auto end = Steady::now() + std::chrono::seconds(EnvNumber("TARVEX_CHAOS_SECONDS", 30));
    const long long roundsWanted = EnvNumber("TARVEX_CHAOS_ROUNDS", 0);
    const auto threadCount =
        static_cast<int>(EnvNumber("TARVEX_CHAOS_WORKERS", roundsWanted ? 1 : workers));
    const auto first = static_cast<std::uint64_t>(EnvNumber(
        "TARVEX_CHAOS_SEED", static_cast<long long>(std::random_device{}() & 0x7fffffff)));
    std::atomic<long long> next{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < threadCount; ++w)
        threads.emplace_back([&] {
            for (;;) {
                const long long k = next++;
                if (roundsWanted ? k >= roundsWanted : Steady::now() >= end) return;
                round(first + static_cast<std::uint64_t>(k));
            }
        });
    for (std::thread& thread : threads) thread.join();
    return first;
}

}  // namespace tarvex::test
