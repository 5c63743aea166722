// SPDX-License-Identifier: GPL-3.0-or-later
// Windows has neither SIGPIPE nor SIGXFSZ, and no file registry for signals: tarvex.exe is a GUI
// program without a console, so no Ctrl+C or console-close event ever reaches it
// (SetConsoleCtrlHandler would wait in vain), and the ways Windows ends it from outside (the
// Task Scheduler's "End", Task Manager) are TerminateProcess, where no code of the process runs.
// A temporary left so is removed by the next run's TidyLeftovers, and a claim (an open handle)
// ends with the process.
#include "platform/PendingWork.h"

namespace tarvex {

void PendingWork::IgnoreSignalsOfFailedWrites() {}

}  // namespace tarvex
