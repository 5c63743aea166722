// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace tarvex {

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

// Days from 1 January 1970 to the given calendar date (negative before it).
long long DaysFromCivil(int year, int month, int day);

// The clock and the locale's date and time texts.
class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime Now() const = 0;
    // Blocks until Now() has moved on by at least a second; never spins.
    virtual void WaitForNextSecond() = 0;
    // The date in the locale's short-date format and the time with seconds in its time format.
    virtual std::string ShortDateText(const LocalDateTime& when) const = 0;
    virtual std::string TimeText(const LocalDateTime& when) const = 0;
};

// The computer's clock and the system locale.
class SystemClock final : public Clock {
public:
    LocalDateTime Now() const override;
    void WaitForNextSecond() override;
    std::string ShortDateText(const LocalDateTime& when) const override;
    std::string TimeText(const LocalDateTime& when) const override;
};

// Adds seconds to a calendar date and time, carrying into minutes, days, months and years.
LocalDateTime AddSeconds(const LocalDateTime& when, long long seconds);

}  // namespace tarvex
