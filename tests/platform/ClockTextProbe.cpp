// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the system clock's date and time texts of 15 June 2026 05:14:49, one a line, in the
// locale the environment names: a locale is read once per process, so each is tried in one.
#include <cstdio>

#include "platform/Clock.h"

int main() {
    const tarvex::SystemClock clock;
    const tarvex::LocalDateTime when{2026, 6, 15, 5, 14, 49};
    std::printf("%s\n%s\n", clock.ShortDateText(when).c_str(), clock.TimeText(when).c_str());
    return 0;
}
