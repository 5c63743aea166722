// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Decimal.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/Ascii.h"

namespace tarvex {

std::optional<DecimalPrefix> ScanDecimal(std::string_view text) {
    std::size_t pos = 0;
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) ++pos;
    const std::size_t signLength = pos;
    // from_chars takes no sign of "+" and no number that starts with the point: the sign is
    // read here, and a "0" leads.
    std::string number = "0";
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
    if (digits == 0) return std::nullopt;
    double value = 0.0;
    const std::from_chars_result read = std::from_chars(
        number.data(), number.data() + number.size(), value, std::chars_format::fixed);
    if (read.ec == std::errc::result_out_of_range) value = HUGE_VAL;
    const auto taken = static_cast<std::size_t>(read.ptr - number.data()) - 1;  // not the "0"
    return DecimalPrefix{negative ? -value : value, signLength + taken};
}

}  // namespace tarvex
