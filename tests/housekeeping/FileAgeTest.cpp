// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "housekeeping/FileAge.h"
#include "platform/SystemFiles.h"
#include "support/GermanNumbers.h"
#include "support/ManualClock.h"
#include "support/TempDir.h"

namespace tarvex::test {
namespace {

// Blanks before the number and a sign are accepted, and reading stops at the first character that
// cannot continue a plain decimal number. Exponents, hexadecimal, "nan" and "inf" are not numbers
// here: "1e9" gives 1 and "0x10" gives 0. A text without a leading number gives 0.
TEST(DayLimit, IsTheDecimalNumberTheTextStartsWith) {
    const struct {
        const char* text;
        double limit;
    } cases[] = {
        {"90", 90},     {"3.5", 3.5}, {"", 0},        {"abc", 0},  {"10 days", 10},
        {"1e9", 1},     {"nan", 0},   {"inf", 0},     {"-2", -2},  {"+4", 4},
        {" 7", 7},      {".5", 0.5},  {"5.", 5},      {"-", 0},    {".", 0},
        {"1.2.3", 1.2}, {"007", 7},   {"days 10", 0}, {"0x10", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(DayLimit(c.text), c.limit) << '"' << c.text << '"';
}

// Only the point separates decimals, even where the locale uses a comma, so "3,5" ends at the
// comma and gives 3.
TEST(DayLimit, DoesNotDependOnTheLocalesDecimalSeparator) {
    const GermanNumbers german;
    ASSERT_GERMAN_NUMBERS(german);
    EXPECT_DOUBLE_EQ(DayLimit("3.5"), 3.5);
    EXPECT_DOUBLE_EQ(DayLimit("3,5"), 3);
}

// The comparison is strict: at a limit of 90, day 90 is young and day 91 old. An age of -1 is
// above a limit of -5 and still not old, so negative ages need a rule of their own.
TEST(IsOld, OnlyAnAgeAboveTheLimitIsOld) {
    const struct {
        std::optional<long long> age;
        double limit;
        bool old;
    } cases[] = {
        {100, 90, true},
        {10, 90, false},
        {90, 90, false},
        {91, 90, true},
        {4, 3.5, true},
        {3, 3.5, false},
        {1, 0, true},
        {0, 0, false},
        // Unknown and future dates are never old, whatever the limit.
        {std::nullopt, 0, false},
        {-1, -5, false},
        {-1, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsOld(c.age, c.limit), c.old)
            << "age " << (c.age ? std::to_string(*c.age) : "unknown") << ", limit " << c.limit;
    }
}

// The time of day plays no part: 28 February to 1 March is 2 days in the leap year 2024, even at
// 23:59:59, and 1 day in 2023. A date of tomorrow gives -1.
TEST(AgeInDays, CountsCalendarDaysAcrossMonthsAndYears) {
    EXPECT_EQ(AgeInDays({2023, 12, 31}, {2024, 1, 1, 0, 0, 0}), 1);
    EXPECT_EQ(AgeInDays({2024, 2, 28}, {2024, 3, 1, 23, 59, 59}), 2);
    EXPECT_EQ(AgeInDays({2023, 2, 28}, {2023, 3, 1, 0, 0, 0}), 1);
    EXPECT_EQ(AgeInDays({2024, 6, 16}, {2024, 6, 15, 12, 0, 0}), -1);
    EXPECT_EQ(AgeInDays({2024, 6, 15}, {2024, 6, 15, 23, 59, 59}), 0);
}

// Written at 23:59, the file is one day old two minutes later, at 00:01, but still 0 days old at
// 23:59:30.
TEST(FileAge, GoesByTheDateOfTheLastWriteNotTheTimeOfDay) {
    test::TempDir dir;
    const std::string path = dir / "part.7pl";
    test::WriteFile(path, "x");
    test::SetLastWrite(path, {2024, 6, 14, 23, 59, 0});
    const auto age = [](const std::string& file, const LocalDateTime& today) {
        const ManualClock clock(today);
        return AgeLimit(clock, 0).Age(LastWriteTime(file));
    };
    EXPECT_EQ(age(path, {2024, 6, 15, 0, 1, 0}), 1);
    EXPECT_EQ(age(path, {2024, 6, 14, 23, 59, 30}), 0);
    // A missing file has no age at all, which is not the same as an age of 0.
    EXPECT_EQ(age(dir / "missing", {2024, 6, 15, 0, 1, 0}), std::nullopt);
}

}  // namespace
}  // namespace tarvex::test
