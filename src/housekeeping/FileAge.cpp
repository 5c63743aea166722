// SPDX-License-Identifier: GPL-3.0-or-later
#include "housekeeping/FileAge.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/Ascii.h"

namespace tarvex {
double DayLimit(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    // Take only digits and one decimal point, so that no exponent, "inf" or "nan" is read
    // and the locale's decimal separator plays no part.
    std::string number = "0";  // from_chars takes no number that starts with the point
    std::size_t digits = 0;
    for (bool pointSeen = false; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (IsDigit(c)) {
            ++digits;
        } else if (c == '.' && !pointSeen) {
            pointSeen = true;
        } else {
            break;
        }
        number.push_back(c);
    }
    if (digits == 0) return 0.0;
    double value = 0.0;
    const std::from_chars_result read = std::from_chars(
        number.data(), number.data() + number.size(), value, std::chars_format::fixed);
    if (read.ec == std::errc::result_out_of_range) value = HUGE_VAL;
    return negative ? -value : value;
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

std::optional<long long> FileAgeInDays(const std::string& path, const LocalDateTime& today) {
    return AgeOf(LastWriteDate(path), today);
}

std::optional<long long> FileAgeInDays(const FolderHandle& folder, const std::string& name,
                                       const LocalDateTime& today) {
    return AgeOf(folder.LastWriteDate(name), today);
}

bool IsOld(std::optional<long long> ageInDays, double limit) {
    if (!ageInDays || *ageInDays < 0) return false;
    return static_cast<double>(*ageInDays) > limit;
}

}  // namespace tarvex
