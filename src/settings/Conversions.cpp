// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Conversions.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/Ascii.h"

namespace tarvex {
std::optional<std::int16_t> TextToInt16(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // Only [sign] digits [. digits] is a number here: no exponent, no "nan", no hex.
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0 || i != text.size()) return std::nullopt;
    // from_chars reads "." as the decimal point whatever the locale; it takes no sign of "+"
    // and no number that starts with the point, so the sign is read here and a "0" leads.
    const bool negative = text.front() == '-';
    if (text.front() == '+' || text.front() == '-') text.remove_prefix(1);
    const std::string number = std::string("0").append(text);
    double magnitude = 0.0;
    const auto read = std::from_chars(number.data(), number.data() + number.size(), magnitude,
                                      std::chars_format::fixed);
    if (read.ec != std::errc() || read.ptr != number.data() + number.size()) return std::nullopt;
    const double value = std::round(negative ? -magnitude : magnitude);
    if (!(value >= -32768.0 && value <= 32767.0)) return std::nullopt;
    return static_cast<std::int16_t>(value);
}

std::string Int16ToText(std::int16_t value) {
    return std::to_string(value);
}

}  // namespace tarvex
