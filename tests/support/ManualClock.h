// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/Clock.h"

namespace tarvex::test {

// A time zone that a test gives its clock: the calendar date of a moment there.
class TestZone {
public:
    virtual ~TestZone() = default;
    virtual std::optional<CalendarDate> DateOf(FileTime when) const = 0;
};

// A clock that only moves when told to; its texts are fixed ISO-like forms
// ("DD/MM/YY", "HH:MM:SS") so that tests can compare whole files. It dates moments in the zone
// it is given, and without one in the system's own, where the fixtures date their files.
class ManualClock final : public Clock {
public:
    explicit ManualClock(LocalDateTime now, std::shared_ptr<const TestZone> zone = nullptr)
        : now_(now), zone_(std::move(zone)) {}
    void Set(LocalDateTime now) { now_ = now; }
    LocalDateTime Now() const override { return now_; }
    std::optional<CalendarDate> LocalDateOf(FileTime when) const override {
        return zone_ ? zone_->DateOf(when) : SystemClock().LocalDateOf(when);
    }
    // Starts at the epoch of the steady clock and goes on by a second with every wait.
    std::chrono::steady_clock::time_point Monotonic() const override { return monotonic_; }
    // Moves the clock on by one second, as real waiting would; a stopped clock stays where it
    // is, as a wall clock that stands, while Monotonic() goes on.
    void WaitForNextSecond() override;
    std::string ShortDateText(const LocalDateTime& when) const override;
    std::string TimeText(const LocalDateTime& when) const override;
    int waits = 0;
    bool stopped = false;
    // How long a wait takes by Monotonic(): a second, or more where the process was held up.
    std::chrono::milliseconds waitLength{1000};

private:
    LocalDateTime now_;
    std::shared_ptr<const TestZone> zone_;
    std::chrono::steady_clock::time_point monotonic_;
};

}  // namespace tarvex::test
