// SPDX-License-Identifier: GPL-3.0-or-later
#include "AgeLimitCheck.h"

namespace tarvex::test {
namespace {

// In whatever zone the machine is set to; on Windows the system's own conversion (under Wine,
// the host's zone), which no TZ setting reaches.
TEST(AgeLimit, DecidesAsDatingEachFileDoesInTheLocalZone) {
    for (const LocalDateTime boundary : {LocalDateTime{2024, 6, 15}, LocalDateTime{2024, 3, 31},
                                         LocalDateTime{2024, 10, 27}, LocalDateTime{1970, 1, 1}}) {
        SCOPED_TRACE(DateText(boundary));
        ExpectAgeLimitDecidesAsDating(boundary);
    }
}

}  // namespace
}  // namespace tarvex::test
