// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "settings/Conversions.h"
#include "support/GermanNumbers.h"

namespace tarvex::test {
namespace {

TEST(TextToInt16, ConvertsDecimalNumbersInRange) {
    struct Case {
        const char* text;
        std::optional<std::int16_t> expected;
    };
    // Halves are rounded away from zero: 2.5 gives 3 and -2.5 gives -3. The range is judged after
    // rounding, so 32767.4 still fits as 32767 while 32767.5 would become 32768 and is refused.
    // Blanks are accepted around the number but not inside it, and exponents, hexadecimal and the
    // words strtod would take are refused.
    const std::vector<Case> cases = {
        {" 12 ", 12},
        {"\t1\t", 1},
        {"0", 0},
        {"-5", -5},
        {"+7", 7},
        {"007", 7},
        {"2.5", 3},
        {"-2.5", -3},
        {"2.4", 2},
        {"1.", 1},
        {".6", 1},
        {"32767", 32767},
        {"32767.4", 32767},
        {"-32768", -32768},
        {"32768", std::nullopt},
        {"32767.5", std::nullopt},
        {"-32769", std::nullopt},
        {"99999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"x", std::nullopt},
        {"1x", std::nullopt},
        {"1e5", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"0x10", std::nullopt},
        {"1 2", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"- 1", std::nullopt},
        {"1,5", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(TextToInt16(c.text), c.expected);
    }
}

TEST(TextToInt16, ReadsThePointAsDecimalPointWhateverTheLocale) {
    // Has to live until the last check, since its destructor switches the number format back.
    const GermanNumbers german;
    ASSERT_GERMAN_NUMBERS(german);
    // Under the German locale strtod stops at the ".": 0.6 would be read as 0, not 1.
    EXPECT_EQ(TextToInt16("0.6"), 1);
    EXPECT_EQ(TextToInt16("-2.5"), -3);
    EXPECT_EQ(TextToInt16("32767.4"), 32767);
    // The comma stays refused even where the locale uses it, so a text means the same for every
    // user.
    EXPECT_EQ(TextToInt16("0,6"), std::nullopt);
}

TEST(Int16ToText, WritesPlainDecimalDigits) {
    // -32768 is the edge case: its positive counterpart does not fit in 16 bits.
    const std::vector<std::pair<std::int16_t, const char*>> cases = {
        {0, "0"}, {1, "1"}, {4, "4"}, {-1, "-1"}, {90, "90"}, {32767, "32767"}, {-32768, "-32768"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(Int16ToText(value), text);
        // Reading the text back must give the same number.
        EXPECT_EQ(TextToInt16(text), value) << text;
    }
}

}  // namespace
}  // namespace tarvex::test
