// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include "support/Terminal.h"

namespace tarvex::test {

// The housekeeping tests' terminal directory, with the clock at noon on 15 June 2024.
class HousekeepingTest : public ::testing::Test, public Terminal {
protected:
    HousekeepingTest() : Terminal(Noon(2024, 6, 15)) {}

    static LocalDateTime Noon(int year, int month, int day) { return {year, month, day, 12, 0, 0}; }
};

}  // namespace tarvex::test
