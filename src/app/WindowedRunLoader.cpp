// SPDX-License-Identifier: GPL-3.0-or-later
// The program's way into the windowed run's module.
#include "app/ModuleEntry.h"
#include "app/WindowedRun.h"
#include "platform/ErrorOutput.h"
#include "platform/ExitStatus.h"
#include "platform/Translation.h"

namespace tarvex::app {

// Looks the entry point up by name and calls it with the command's two window options, passing its
// exit status through unchanged.
int StartWindowedRun(const std::string& programDir, const CommandLine& command, char** argv) {
    std::string error;
    using Entry = int (*)(const char*, bool, bool, char**);
    // The lookup gives an untyped pointer, so Entry must match the declaration of
    // TarvexRunWithWindows; the compiler cannot notice a difference here.
    const auto entry = reinterpret_cast<Entry>(ModuleEntry(kWindowedRunEntry, error));
    if (entry == nullptr) {
        StandardError().Tell(Priority::Error,
                             Fill(Tr("tarvex: TARVEX's windows could not be loaded: %1"), {error}));
        return ExitCode(ExitStatus::CannotStart);
    }
    return entry(programDir.c_str(), command.verbose, command.window, argv);
}

}  // namespace tarvex::app
