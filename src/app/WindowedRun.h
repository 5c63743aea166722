// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// A run with windows: Qt's GUI, the program's windows, the start-up run and the event loop.
// On Linux it lives in a module of its own that the program loads only for such a run, so a
// hidden run (run mode 0, or a dry run) never loads Qt's GUI libraries and starts as fast as a
// plain Qt Core program. On Windows it is linked into the program.

// The module's one entry point, the only name it shows. Returns the run's exit status.
#ifdef _WIN32
#define TARVEX_MODULE_ENTRY
#else
#define TARVEX_MODULE_ENTRY __attribute__((visibility("default")))
#endif
// verbose: each file done is told on standard output (--verbose).
extern "C" TARVEX_MODULE_ENTRY int TarvexRunWithWindows(const char* programDir, bool verbose,
                                                        char** argv);

namespace tarvex::app {

// The name the entry point is looked up by.
inline constexpr const char* kWindowedRunEntry = "TarvexRunWithWindows";

// Runs TarvexRunWithWindows, loading its module first where it has one. A module that cannot be
// loaded ends the run with one line on standard error and status 2.
int StartWindowedRun(const std::string& programDir, bool verbose, char** argv);

}  // namespace tarvex::app
