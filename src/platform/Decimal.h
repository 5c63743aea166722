// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tarvex {

// A decimal number written at the front of a text.
struct DecimalPrefix {
    double value = 0.0;      // with its sign; HUGE_VAL, signed, when a double cannot hold it
    std::size_t length = 0;  // the characters it takes, its sign among them
};

// The number at the very start of `text`: [+ or -] digits [. digits], at least one digit on
// either side of the point. No exponent, "inf", "nan" or hex is read, and "." is the point
// whatever the locale. Nothing when the text starts with no such number; blanks before it are
// the caller's to skip, and what follows it is the caller's to judge.
std::optional<DecimalPrefix> ScanDecimal(std::string_view text);

}  // namespace tarvex
