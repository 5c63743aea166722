// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/Decimal.h"

namespace tarvex::test {
namespace {

TEST(ScanDecimal, ReadsSignDigitsAndOnePointAtTheStartOnly) {
    const struct {
        std::string text;
        bool found;
        double value;
        std::size_t length;
    } cases[] = {
        {"90", true, 90, 2},     {"3.5 days", true, 3.5, 3},  {".5", true, 0.5, 2},
        {"5.", true, 5, 2},      {"-12.25", true, -12.25, 6}, {"+7", true, 7, 2},
        {"1.2.3", true, 1.2, 3}, {"007", true, 7, 3},         {"1e5", true, 1, 1},  // no exponent
        {"0x10", true, 0, 1},                                                       // no hex
        {"1,5", true, 1, 1},  // the point whatever the locale
        {"", false, 0, 0},       {".", false, 0, 0},          {"-", false, 0, 0},
        {"+.", false, 0, 0},     {" 5", false, 0, 0},  // blanks are the caller's
        {"inf", false, 0, 0},    {"nan", false, 0, 0},        {"days", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        const std::optional<DecimalPrefix> number = ScanDecimal(c.text);
        ASSERT_EQ(number.has_value(), c.found);
        if (!number) continue;
        EXPECT_EQ(number->value, c.value);
        EXPECT_EQ(number->length, c.length);
    }
}

TEST(ScanDecimal, GivesHugeValForANumberNoDoubleHolds) {
    const std::string huge = std::string(400, '9');
    EXPECT_EQ(ScanDecimal(huge)->value, HUGE_VAL);
    EXPECT_EQ(ScanDecimal("-" + huge)->value, -HUGE_VAL);
    EXPECT_EQ(ScanDecimal("-" + huge)->length, 401u);
}

}  // namespace
}  // namespace tarvex::test
