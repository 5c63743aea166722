// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Calendar.h"

namespace tarvex {

// Converts dates to day counts and back with integer arithmetic alone, knowing no time zone or
// clock change. Years are counted from 1 March, which puts the leap day at the end. AddSeconds
// goes through one total of seconds, and SecondsSince1980 subtracts two day counts.
long long DaysFromCivil(int year, int month, int day) {
    // Howard Hinnant's days_from_civil: exact for the proleptic Gregorian calendar.
    const long long y = year - (month <= 2 ? 1 : 0);
    // Rounds down where plain division would round towards zero: y = -1 gives era -1 and yoe 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long mp = (month + 9) % 12;
    // Days since 1 March, from 0: April has mp 1, and 155 / 5 = 31.
    const long long doy = (153 * mp + 2) / 5 + day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The shift makes 1 January 1970 day 0: 4 * 146097 + 135080 - 719468.
    return era * 146097 + doe - 719468;
}

LocalDateTime AddSeconds(const LocalDateTime& when, long long seconds) {
    long long total = DaysFromCivil(when.year, when.month, when.day) * 86400 + when.hour * 3600LL +
                      when.minute * 60LL + when.second + seconds;
    // Rounded down so that rest stays within 0 to 86399: a total of -1 is day -1, 23:59:59.
    long long days = total >= 0 ? total / 86400 : (total - 86399) / 86400;
    long long rest = total - days * 86400;
    // civil_from_days, the inverse of DaysFromCivil.
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    // Takes out the leap days first; otherwise the last day, 146096, would give year 400 instead
    // of 399.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    LocalDateTime result;
    result.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    result.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the year begun the March before, hence the 1.
    result.year = static_cast<int>(yoe + era * 400 + (result.month <= 2 ? 1 : 0));
    result.hour = static_cast<int>(rest / 3600);
    result.minute = static_cast<int>(rest / 60 % 60);
    result.second = static_cast<int>(rest % 60);
    return result;
}

std::int64_t SecondsSince1980(const LocalDateTime& when) {
    const long long days =
        DaysFromCivil(when.year, when.month, when.day) - DaysFromCivil(1980, 1, 1);
    return days * 86400 + when.hour * 3600LL + when.minute * 60LL + when.second;
}

}  // namespace tarvex
