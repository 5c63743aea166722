// SPDX-License-Identifier: GPL-3.0-or-later
// On Windows the windowed run is linked into the program.
#include "app/WindowedRun.h"

namespace tarvex::app {

int StartWindowedRun(const std::string& programDir, const CommandLine& command, char** argv) {
    return TarvexRunWithWindows(programDir.c_str(), command.verbose, command.window, argv);
}

}  // namespace tarvex::app
