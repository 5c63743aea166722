// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ManualClock.h"

#include <cstdio>

namespace tarvex::test {

// Drives two times by hand and prints fixed-form texts: each wait adds waitLength to the steady
// time, but a second to the wall time only while the clock is not stopped.
void ManualClock::WaitForNextSecond() {
    ++waits;
    monotonic_ += waitLength;
    if (!stopped) now_ = AddSeconds(now_, 1);
}

std::string ManualClock::ShortDateText(const LocalDateTime& when) const {
    char text[16];
    // Remainders keep two digits a field: 7 March 2024 gives 07/03/24.
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", when.day % 100, when.month % 100,
                  when.year % 100);
    return text;
}

std::string ManualClock::TimeText(const LocalDateTime& when) const {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", when.hour % 100, when.minute % 100,
                  when.second % 100);
    return text;
}

}  // namespace tarvex::test
