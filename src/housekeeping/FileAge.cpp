// SPDX-License-Identifier: GPL-3.0-or-later
#include "housekeeping/FileAge.h"

#include <cmath>
#include <string>

#include "platform/Ascii.h"
#include "platform/Decimal.h"

namespace tarvex {
double DayLimit(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    // The number at the start; what follows it plays no part, and no number is 0.
    const std::optional<DecimalPrefix> number = ScanDecimal(text);
    return number ? number->value : 0.0;
}

long long AgeInDays(const CalendarDate& lastWrite, const LocalDateTime& today) {
    return DaysFromCivil(today.year, today.month, today.day) -
           DaysFromCivil(lastWrite.year, lastWrite.month, lastWrite.day);
}

namespace {

std::optional<long long> AgeOf(const std::optional<CalendarDate>& written,
                               const LocalDateTime& today) {
    if (!written) return std::nullopt;
    return AgeInDays(*written, today);
}

}  // namespace

bool IsOld(std::optional<long long> ageInDays, double limit) {
    if (!ageInDays || *ageInDays < 0) return false;
    return static_cast<double>(*ageInDays) > limit;
}

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// A zone's offset from UTC stays within 26 hours, and the moment the young days begin lies
// within three days of the first young day's start in UTC: a time more than a week from the
// moment has its local day on the moment's side, whatever the offset did in between.
constexpr std::int64_t kNearTheMoment = 7 * kSecondsPerDay;
// How far below the moment a file is old without being dated. Further back the system may fail
// to date a time (Windows dates none before 1601), and a file it cannot date is never old.
constexpr std::int64_t kOldestWithoutDating = 100 * 366 * kSecondsPerDay;
// Limits beyond this many days are dated one by one too (HUGE_VAL among them).
constexpr double kLargestLimit = 1e6;

// The local day (DaysFromCivil) of a time.
std::optional<long long> LocalDayOf(const Clock& clock, std::int64_t seconds) {
    const std::optional<CalendarDate> date = clock.LocalDateOf(FileTime{seconds});
    if (!date) return std::nullopt;
    return DaysFromCivil(date->year, date->month, date->day);
}

// The first second whose local day is `day` or later, found by halving a week around the day's
// UTC start with the clock's own conversion; nothing when the clock cannot date that week.
std::optional<std::int64_t> FirstSecondOf(const Clock& clock, long long day) {
    std::int64_t before = day * kSecondsPerDay - 3 * kSecondsPerDay;  // a second of an earlier day
    std::int64_t onOrAfter = day * kSecondsPerDay + 3 * kSecondsPerDay;
    const std::optional<long long> first = LocalDayOf(clock, before);
    const std::optional<long long> last = LocalDayOf(clock, onOrAfter);
    if (!first || !last || *first >= day || *last < day) return std::nullopt;
    while (onOrAfter - before > 1) {
        const std::int64_t middle = before + (onOrAfter - before) / 2;
        const std::optional<long long> middleDay = LocalDayOf(clock, middle);
        if (!middleDay) return std::nullopt;
        (*middleDay < day ? before : onOrAfter) = middle;
    }
    return onOrAfter;
}

}  // namespace

AgeLimit::AgeLimit(const Clock& clock, double limit)
    : clock_(clock), today_(clock.Now()), limit_(limit) {
    if (!(std::fabs(limit) <= kLargestLimit)) return;
    // The smallest age that is old (IsOld); a file is old when its local day is before the
    // first young day, and young from that day's first second on.
    const long long smallestOldAge = limit < 0 ? 0 : static_cast<long long>(std::floor(limit)) + 1;
    const long long firstYoungDay =
        DaysFromCivil(today_.year, today_.month, today_.day) - smallestOldAge + 1;
    const std::optional<std::int64_t> youngFrom = FirstSecondOf(clock, firstYoungDay);
    if (!youngFrom) return;
    // The clock dates every time between two that it can date.
    datedFrom_ = *youngFrom - kOldestWithoutDating;
    if (!clock.LocalDateOf(FileTime{datedFrom_})) return;
    youngFrom_ = *youngFrom;
    quick_ = true;
}

bool AgeLimit::IsOld(const std::optional<FileTime>& written) const {
    if (!written) return false;
    if (quick_) {
        const std::int64_t t = written->seconds;
        if (t >= youngFrom_ + kNearTheMoment) return false;
        if (t < youngFrom_ - kNearTheMoment && t >= datedFrom_) return true;
    }
    return tarvex::IsOld(Age(written), limit_);
}

std::optional<long long> AgeLimit::Age(const std::optional<FileTime>& written) const {
    if (!written) return std::nullopt;
    return AgeOf(clock_.LocalDateOf(*written), today_);
}

}  // namespace tarvex
