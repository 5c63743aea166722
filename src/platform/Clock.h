// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/Calendar.h"

namespace tarvex {

// The clock, its time zone and the locale's date and time texts.
class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime Now() const = 0;
    // The calendar date of a moment in the clock's time zone, by the zone's rule for that
    // moment (daylight saving included); nothing when the moment cannot be converted.
    virtual std::optional<CalendarDate> LocalDateOf(FileTime when) const = 0;
    // A time that only goes forward, at its own pace, whatever becomes of the wall clock (set
    // back, stopped, stepped): what bounds a wait.
    virtual std::chrono::steady_clock::time_point Monotonic() const = 0;
    // Blocks until Now() has moved on by at least a second, or, when the wall clock does not
    // move on (stopped, set back), until a little more than a second has passed by Monotonic();
    // never spins.
    virtual void WaitForNextSecond() = 0;
    // The date in the locale's short-date format and the time with seconds in its time format,
    // as the program's own text (UTF-8, see Utf8Text), whatever the system's code page.
    virtual std::string ShortDateText(const LocalDateTime& when) const = 0;
    virtual std::string TimeText(const LocalDateTime& when) const = 0;
};

// The computer's clock, the system's time zone and the system locale.
class SystemClock final : public Clock {
public:
    LocalDateTime Now() const override;
    std::optional<CalendarDate> LocalDateOf(FileTime when) const override;
    std::chrono::steady_clock::time_point Monotonic() const override;
    void WaitForNextSecond() override;
    std::string ShortDateText(const LocalDateTime& when) const override;
    std::string TimeText(const LocalDateTime& when) const override;
};

}  // namespace tarvex
