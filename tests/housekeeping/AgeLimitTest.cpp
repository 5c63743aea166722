// SPDX-License-Identifier: GPL-3.0-or-later
#include "AgeLimitCheck.h"

namespace tarvex::test {
namespace {

// In whatever zone the machine is set to, through the system clock's own conversion (on
// Windows, under Wine, the host's zone).
TEST(AgeLimit, DecidesAsDatingEachFileDoesInTheLocalZone) {
    ManualClock clock({});
    for (const LocalDateTime boundary : {LocalDateTime{2024, 6, 15}, LocalDateTime{2024, 3, 31},
                                         LocalDateTime{2024, 10, 27}, LocalDateTime{1970, 1, 1}}) {
        SCOPED_TRACE(DateText(boundary));
        ExpectAgeLimitDecidesAsDating(clock, boundary);
    }
}

}  // namespace
}  // namespace tarvex::test
