// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvex {

// A settings text as a 16-bit integer: blanks at both ends ignored, a decimal number with an
// optional sign and an optional fraction (rounded to the nearest whole number, halves away
// from zero). Nothing for an empty text, a text that is no number, or a value outside
// -32768..32767. The decimal point is "." whatever the locale.
std::optional<std::int16_t> TextToInt16(std::string_view text);

// Decimal digits with a leading "-" for negative values, no blank.
std::string Int16ToText(std::int16_t value);

}  // namespace tarvex
