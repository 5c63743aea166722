// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "driver/Program.h"
#include "support/ManualClock.h"
#include "support/RecordingWindowSystem.h"

namespace tarvex::test {

// The program as a user's start in the terminal directory `dir` leaves it: a clock stopped at
// `now`, a window system that records, the help viewer "tarvex-help", and the start-up run done
// (with --window when `window` is set). The directory is the test's: it is made and filled before.
struct StartedProgram {
    StartedProgram(const std::string& dir, LocalDateTime now, bool window = false) : clock(now) {
        program.SetWindowWhateverRunMode(window);
        program.InitPaths(dir);
    }

    ManualClock clock;
    RecordingWindowSystem windows;
    Program program{clock, windows, "tarvex-help"};
};

}  // namespace tarvex::test
