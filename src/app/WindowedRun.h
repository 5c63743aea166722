// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "driver/CommandLine.h"

// A run with windows: Qt, the program's windows, the start-up run and the event loop. On Linux
// it lives in a module of its own that the program loads only for such a run, so a hidden run
// (run mode 0, or a dry run) loads no Qt library and starts as fast as a plain program. On
// Windows it is linked into the program.

// The module's entry points, the only names it shows. The first returns the run's exit status.
#ifdef _WIN32
#define TARVEX_MODULE_ENTRY
#else
#define TARVEX_MODULE_ENTRY __attribute__((visibility("default")))
#endif
// verbose: each file done is told on standard output (--verbose); window: the main window
// shows as in run mode 2, whatever the settings say (--window).
extern "C" TARVEX_MODULE_ENTRY int TarvexRunWithWindows(const char* programDir, bool verbose,
                                                        bool window, char** argv);
// The version of the Qt the windows run on, as Qt tells it.
extern "C" TARVEX_MODULE_ENTRY const char* TarvexQtVersion();

namespace tarvex::app {

// The names the entry points are looked up by.
inline constexpr const char* kWindowedRunEntry = "TarvexRunWithWindows";
inline constexpr const char* kQtVersionEntry = "TarvexQtVersion";

// Runs TarvexRunWithWindows, loading its module first where it has one. A module that cannot be
// loaded ends the run with one line on standard error and status 2. `command` asks for a run.
int StartWindowedRun(const std::string& programDir, const CommandLine& command, char** argv);

// TarvexQtVersion, or why the module that would tell it cannot be loaded.
std::string QtVersionOfTheWindows();

}  // namespace tarvex::app
