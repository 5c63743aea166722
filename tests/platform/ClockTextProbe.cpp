// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the system clock's date and time texts of 15 June 2026 05:14:49, one a line, in the
// locale the environment names: a locale is read once per process, so each is tried in one.
// Then the local date it gives 14 June 2026 21:00 UTC, in the zone the environment names.
#include <cstdio>

#include "platform/Clock.h"

int main() {
    const tarvex::SystemClock clock;
    const tarvex::LocalDateTime when{2026, 6, 15, 5, 14, 49};
    std::printf("%s\n%s\n", clock.ShortDateText(when).c_str(), clock.TimeText(when).c_str());
    const auto date = clock.LocalDateOf({tarvex::DaysFromCivil(2026, 6, 14) * 86400 + 21 * 3600});
    if (date) std::printf("%d-%d-%d\n", date->year, date->month, date->day);
    return 0;
}
