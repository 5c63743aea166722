// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace tarvex {

std::chrono::steady_clock::time_point SystemClock::Monotonic() const {
    return std::chrono::steady_clock::now();
}

void SystemClock::WaitForNextSecond() {
    using namespace std::chrono;
    const LocalDateTime start = Now();
    const steady_clock::time_point end = Monotonic() + 1100ms;
    while (Now() == start) {
        const auto left = duration_cast<milliseconds>(end - Monotonic());
        if (left <= 0ms) return;  // a wall clock that stands
        // The system clock's seconds turn with the local time's: zones differ by whole minutes.
        const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()) % 1s;
        std::this_thread::sleep_for(std::min(left, 1s - ms + 1ms));
    }
}

}  // namespace tarvex
