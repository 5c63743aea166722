// SPDX-License-Identifier: GPL-3.0-or-later
// AgeLimit in time zones whose offsets change, given to the test clock by name.
#include <memory>
#include <string>

#include "AgeLimitCheck.h"
#include "support/NamedZone.h"

namespace tarvex::test {
namespace {

std::int64_t UtcSeconds(const LocalDateTime& when) {
    return DaysFromCivil(when.year, when.month, when.day) * 86400 + when.hour * 3600 +
           when.minute * 60 + when.second;
}

TEST(AgeLimit, DecidesAsDatingEachFileDoesInZonesWhoseOffsetChanges) {
    const struct {
        const char* zone;
        LocalDateTime boundary;
        // A moment in UTC and its local date there, to see that the zone is the one in force.
        LocalDateTime probe;
        CalendarDate probeDate;
    } cases[] = {
        {"UTC", {2024, 6, 15}, {2024, 6, 15, 0, 0, 0}, {2024, 6, 15}},
        // Summer time begins, and ends.
        {"Europe/Berlin", {2024, 3, 31}, {2024, 3, 30, 23, 30, 0}, {2024, 3, 31}},
        {"Europe/Berlin", {2024, 10, 27}, {2024, 10, 26, 22, 30, 0}, {2024, 10, 27}},
        // At midnight: a day that begins at 01:00, and a day with two hours from 23:00.
        {"America/Sao_Paulo", {2018, 11, 4}, {2018, 11, 4, 2, 0, 0}, {2018, 11, 3}},
        {"America/Sao_Paulo", {2018, 2, 18}, {2018, 2, 18, 2, 30, 0}, {2018, 2, 17}},
        {"America/Havana", {2024, 3, 10}, {2024, 3, 10, 4, 0, 0}, {2024, 3, 9}},
        {"America/Havana", {2024, 11, 3}, {2024, 11, 3, 4, 30, 0}, {2024, 11, 3}},
        // Samoa moved across the date line: 30 December 2011 never began there.
        {"Pacific/Apia", {2011, 12, 30}, {2011, 12, 30, 10, 0, 0}, {2011, 12, 31}},
        {"Pacific/Apia", {2011, 12, 31}, {2011, 12, 29, 9, 0, 0}, {2011, 12, 28}},
        // From +05:30 to +05:45, a quarter of an hour lost right after midnight.
        {"Asia/Kathmandu", {1986, 1, 1}, {1985, 12, 31, 18, 30, 0}, {1986, 1, 1}},
        // From +14:59 to -9:01 when Alaska changed hands: 19 October 1867, then the 18th again.
        {"America/Sitka", {1867, 10, 19}, {1867, 10, 19, 0, 31, 13}, {1867, 10, 18}},
    };
    for (const auto& c : cases) {
        if (!NamedZone(c.zone).Installed())
            GTEST_SKIP() << "the time zone " << c.zone << " is missing";
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + ", first young day " + DateText(c.boundary));
        ManualClock clock({}, std::make_shared<NamedZone>(c.zone));
        const std::optional<CalendarDate> probed = clock.LocalDateOf(FileTime{UtcSeconds(c.probe)});
        ASSERT_TRUE(probed.has_value());
        ASSERT_EQ(DateText({probed->year, probed->month, probed->day}),
                  DateText({c.probeDate.year, c.probeDate.month, c.probeDate.day}));
        ExpectAgeLimitDecidesAsDating(clock, c.boundary);
    }
}

}  // namespace
}  // namespace tarvex::test
