// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Conversions.h"

#include <cmath>
#include <string>

#include "platform/Ascii.h"
#include "platform/Decimal.h"

namespace tarvex {

std::optional<std::int16_t> TextToInt16(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // The whole text must be the number.
    const std::optional<DecimalPrefix> number = ScanDecimal(text);
    if (!number || number->length != text.size()) return std::nullopt;
    const double value = std::round(number->value);
    // Written as a negation so that NaN, which fails both comparisons, is refused too.
    if (!(value >= -32768.0 && value <= 32767.0)) return std::nullopt;
    return static_cast<std::int16_t>(value);
}

std::string Int16ToText(std::int16_t value) {
    return std::to_string(value);
}

}  // namespace tarvex
