// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Clock.h"

#include <chrono>
#include <thread>

namespace tarvex {

void SystemClock::WaitForNextSecond() {
    const LocalDateTime start = Now();
    while (Now() == start) {
        // The system clock's seconds turn with the local time's: zones differ by whole minutes.
        const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000;
        std::this_thread::sleep_for(std::chrono::milliseconds(1000 - ms + 1));
    }
}

}  // namespace tarvex
