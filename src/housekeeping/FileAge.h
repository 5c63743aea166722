// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Clock.h"
#include "platform/FileSystem.h"

namespace tarvex {

// The limit a day-limit text stands for: the decimal number at its start, after any blanks,
// with an optional sign and fraction ("3.5", "-2", "10 days" gives 10, "1e9" gives 1).
// A text that does not start with a number gives 0 ("", "days", "nan").
double DayLimit(std::string_view text);

// Calendar days from the date of the last write to today; negative for a date in the future.
long long AgeInDays(const CalendarDate& lastWrite, const LocalDateTime& today);

// A file is old when it is older than the limit; an age equal to the limit is not old.
// A file of unknown age or dated in the future is never old.
bool IsOld(std::optional<long long> ageInDays, double limit);

// The rule above for the files of one pass, decided from their last-write times as the clock
// dates them, with the clock's today. Dating every file in local time would cost more than the
// system call that reads its time, so the moment from which a file is young is worked out once,
// with the clock's own conversion, and each time is compared with it. Near that moment, where a
// change of the zone's offset can move a local date across it, and for any limit or time the
// moment cannot stand for, a file is dated as before: the decision is always IsOld(age, limit).
class AgeLimit {
public:
    // `clock` outlives the object.
    AgeLimit(const Clock& clock, double limit);

    // IsOld(Age(written), limit).
    bool IsOld(const std::optional<FileTime>& written) const;
    // The age in days of a file last written at `written`; nothing when it cannot be dated.
    std::optional<long long> Age(const std::optional<FileTime>& written) const;

private:
    const Clock& clock_;
    LocalDateTime today_;
    double limit_;
    // Whether the two moments below are known: the first second of the first local day whose
    // files are young, and how far back before it every file is old without being dated.
    bool quick_ = false;
    std::int64_t youngFrom_ = 0;
    std::int64_t datedFrom_ = 0;
};

}  // namespace tarvex
