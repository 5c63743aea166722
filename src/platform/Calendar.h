// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <compare>
#include <cstdint>
#include <optional>

namespace tarvex {

// The program's one vocabulary of time: calendar dates, local date and time, moments as the
// file system dates files, and the day and second counts made from them. Which local date a
// moment has is the clock's to say (Clock::LocalDateOf), as it knows the time zone.

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// A local calendar date and time of day, to the second.
struct LocalDateTime {
    int year = 1980;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// A moment as the file system dates a file: whole seconds since 1 January 1970, 00:00 UTC
// (negative before it).
struct FileTime {
    std::int64_t seconds = 0;
    friend auto operator<=>(const FileTime&, const FileTime&) = default;
};

// Days from 1 January 1970 to the given calendar date (negative before it).
long long DaysFromCivil(int year, int month, int day);

// Adds seconds to a calendar date and time, carrying into minutes, days, months and years.
LocalDateTime AddSeconds(const LocalDateTime& when, long long seconds);

// Seconds from 1 January 1980 00:00:00 to `when`, both read as local wall-clock time.
std::int64_t SecondsSince1980(const LocalDateTime& when);

}  // namespace tarvex
