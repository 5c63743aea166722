// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/Calendar.h"

namespace tarvex {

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

}  // namespace tarvex
