// SPDX-License-Identifier: GPL-3.0-or-later
// Loads the windowed run's module from where the build and the installation put it, relative
// to the program's real file (a link to the program in a terminal's folder is followed).
#include <dlfcn.h>

#include <filesystem>

#include "app/WindowedRun.h"
#include "platform/ErrorOutput.h"
#include "platform/ExitStatus.h"
#include "platform/ProgramLocation.h"

namespace tarvex::app {
namespace {

// The module's entry point `name`, or null with the loader's reason in `error`. The module
// stays loaded until the process ends: Qt's GUI in it runs to the last exit handler.
void* ModuleEntry(const char* name, std::string& error) {
    const std::filesystem::path file =
        (std::filesystem::path(ProgramFileFolder()) / TARVEX_MODULE_DIR / TARVEX_MODULE_FILE)
            .lexically_normal();
    void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* entry = module != nullptr ? ::dlsym(module, name) : nullptr;
    if (entry == nullptr) {
        const char* reason = ::dlerror();
        error = reason != nullptr ? reason : file.string() + ": " + name + " is missing";
    }
    return entry;
}

}  // namespace

int StartWindowedRun(const std::string& programDir, const CommandLine& command, char** argv) {
    std::string error;
    using Entry = int (*)(const char*, bool, bool, char**);
    const auto entry = reinterpret_cast<Entry>(ModuleEntry(kWindowedRunEntry, error));
    if (entry == nullptr) {
        StandardError().Tell(Priority::Error,
                             "tarvex: TARVEX's windows could not be loaded: " + error);
        return ExitCode(ExitStatus::CannotStart);
    }
    return entry(programDir.c_str(), command.verbose, command.window, argv);
}

}  // namespace tarvex::app
