// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/Clock.h"

namespace tarvex::test {

// A clock that only moves when told to; its texts are fixed ISO-like forms
// ("DD/MM/YY", "HH:MM:SS") so that tests can compare whole files.
class ManualClock final : public Clock {
public:
    explicit ManualClock(LocalDateTime now) : now_(now) {}
    void Set(LocalDateTime now) { now_ = now; }
    LocalDateTime Now() const override { return now_; }
    // Moves the clock on by one second, as real waiting would.
    void WaitForNextSecond() override;
    std::string ShortDateText(const LocalDateTime& when) const override;
    std::string TimeText(const LocalDateTime& when) const override;
    int waits = 0;

private:
    LocalDateTime now_;
};

}  // namespace tarvex::test
