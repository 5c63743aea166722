// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tarvex::test {

// What a start in a run mode leads to: whether the main window shows, whether minimized, and
// whether the program ends after its start-up run. The program's model, its windows and the real
// program are each checked against this one table.
struct RunModeOutcome {
    int runMode;
    bool window;  // started with --window
    bool visible;
    bool minimized;
    bool ends;
};

// Every run mode of the setup dialog, values outside it, and --window, which shows the window as
// run mode 2 does whatever the run mode.
// Each row: run mode, --window, visible, minimized, ends.
inline constexpr RunModeOutcome kRunModeOutcomes[] = {
    {0, false, false, false, true}, {1, false, true, true, false},  {2, false, true, false, false},
    {3, false, true, true, true},   {4, false, true, false, true},  {5, false, true, false, false},
    {6, false, true, false, false}, {8, false, true, false, false}, {-1, false, true, false, false},
    {0, true, true, false, false},  {1, true, true, false, false},  {3, true, true, false, false},
};

// "RunMode 3" or "RunMode 3 --window", for the trace of a case.
inline std::string CaseName(const RunModeOutcome& c) {
    return "RunMode " + std::to_string(c.runMode) + (c.window ? " --window" : "");
}

// The name of a row as a parameterized test's: "RunMode3", "RunModeMinus1Window".
inline std::string RunModeTestName(const ::testing::TestParamInfo<RunModeOutcome>& row) {
    const int mode = row.param.runMode;
    return "RunMode" + (mode < 0 ? "Minus" + std::to_string(-mode) : std::to_string(mode)) +
           (row.param.window ? "Window" : "");
}

inline void PrintTo(const RunModeOutcome& c, std::ostream* out) {
    *out << CaseName(c);
}

}  // namespace tarvex::test
