// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "housekeeping/FileAge.h"
#include "support/ManualClock.h"

namespace tarvex::test {

inline std::string DateText(const LocalDateTime& when) {
    return std::to_string(when.year) + '-' + std::to_string(when.month) + '-' +
           std::to_string(when.day);
}

// The rule AgeLimit stands for: the file dated in the clock's zone, its age in calendar days,
// IsOld.
inline bool OldByDating(const Clock& clock, FileTime written, const LocalDateTime& today,
                        double limit) {
    const std::optional<CalendarDate> date = clock.LocalDateOf(written);
    return IsOld(date ? std::optional<long long>(AgeInDays(*date, today)) : std::nullopt, limit);
}

// Times around the local midnights near day `day` (DaysFromCivil): every quarter of an hour
// and the second before it within nine days of the day's UTC start, then a spread of times
// further away, out to the ends of what a time can hold.
inline std::vector<FileTime> TimesAround(long long day) {
    constexpr std::int64_t kDay = 86400;
    const std::int64_t start = day * kDay;
    std::vector<FileTime> times;
    for (std::int64_t quarter = -9 * 96; quarter <= 9 * 96; ++quarter) {
        times.push_back({start + quarter * 900 - 1});
        times.push_back({start + quarter * 900});
    }
    for (const std::int64_t days : {10, 30, 100, 365, 3653, 36525, 365250, 3652500}) {
        times.push_back({start - days * kDay + 12345});
        times.push_back({start + days * kDay + 12345});
    }
    for (const std::int64_t far :
         {std::numeric_limits<std::int64_t>::min(), std::int64_t{-1} << 40, std::int64_t{-1},
          std::int64_t{0}, std::int64_t{1} << 40, std::numeric_limits<std::int64_t>::max()})
        times.push_back({far});
    return times;
}

// Checks AgeLimit against OldByDating in the clock's time zone, for limits whose first young
// day is `boundary`'s date, the day before or the day after, and for limits that have none;
// the clock is set to each today in turn.
inline void ExpectAgeLimitDecidesAsDating(ManualClock& clock, const LocalDateTime& boundary) {
    const struct {
        double limit;
        long long smallestOldAge;  // puts today where the limit's first young day is `boundary`
    } limits[] = {{0, 1}, {1, 2}, {3.5, 4}, {90, 91}, {-2, 0}, {1e9, 0}, {HUGE_VAL, 0}};
    const LocalDateTime noon{boundary.year, boundary.month, boundary.day, 12, 0, 0};
    const std::vector<FileTime> times =
        TimesAround(DaysFromCivil(boundary.year, boundary.month, boundary.day));
    for (const auto& l : limits) {
        for (long long shift = -1; shift <= 1; ++shift) {
            const LocalDateTime today = AddSeconds(noon, (l.smallestOldAge - 1 + shift) * 86400);
            clock.Set(today);
            const AgeLimit ages(clock, l.limit);
            EXPECT_FALSE(ages.IsOld(std::nullopt));
            for (const FileTime t : times) {
                const bool expected = OldByDating(clock, t, today, l.limit);
                if (ages.IsOld(t) != expected) {
                    ADD_FAILURE() << "limit " << l.limit << ", today " << DateText(today)
                                  << ", written at " << t.seconds << ": should be "
                                  << (expected ? "old" : "young");
                    break;  // one line for each limit and day is enough
                }
            }
        }
    }
}

}  // namespace tarvex::test
