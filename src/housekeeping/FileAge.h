// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

// The age of a file from its last-write date in local time; nothing when it cannot be read.
std::optional<long long> FileAgeInDays(const std::string& path, const LocalDateTime& today);
// The same for the entry `name` of an open folder.
std::optional<long long> FileAgeInDays(const FolderHandle& folder, const std::string& name,
                                       const LocalDateTime& today);

// A file is old when it is older than the limit; an age equal to the limit is not old.
// A file of unknown age or dated in the future is never old.
bool IsOld(std::optional<long long> ageInDays, double limit);

}  // namespace tarvex
