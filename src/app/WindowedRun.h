// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "driver/CommandLine.h"

// A run with windows: Qt, the program's windows, the start-up run and the event loop. It lives in
// a module of its own that the program loads only for such a run, so a hidden run (run mode 0,
// or a dry run) loads no Qt library and starts as fast as a plain program.

// The module's entry point, the only name it shows. It returns the run's exit status.
#ifdef _WIN32
#define TARVEX_MODULE_ENTRY __declspec(dllexport)
#else
#define TARVEX_MODULE_ENTRY __attribute__((visibility("default")))
#endif
// verbose: each file done is told on standard output (--verbose); window: the main window
// shows as in run mode 2, whatever the settings say (--window).
extern "C" TARVEX_MODULE_ENTRY int TarvexRunWithWindows(const char* programDir, bool verbose,
                                                        bool window, char** argv);

namespace tarvex::app {

// The name the entry point is looked up by.
inline constexpr const char* kWindowedRunEntry = "TarvexRunWithWindows";

// Runs TarvexRunWithWindows, loading its module first. A module that cannot be loaded ends the
// run with one line on standard error and status 2. `command` asks for a run.
int StartWindowedRun(const std::string& programDir, const CommandLine& command, char** argv);

}  // namespace tarvex::app
