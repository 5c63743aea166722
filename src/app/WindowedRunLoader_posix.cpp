// SPDX-License-Identifier: GPL-3.0-or-later
// Loads the windowed run's module from where the build and the installation put it, relative
// to the program's real file (a link to the program in a terminal's folder is followed).
#include <dlfcn.h>

#include <filesystem>

#include "app/ModuleEntry.h"
#include "platform/ProgramLocation.h"
#include "platform/Translation.h"

namespace tarvex::app {

void* ModuleEntry(const char* name, std::string& error) {
    const std::filesystem::path file =
        (std::filesystem::path(ProgramFileFolder()) / TARVEX_MODULE_DIR / TARVEX_MODULE_FILE)
            .lexically_normal();
    void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* entry = module != nullptr ? ::dlsym(module, name) : nullptr;
    if (entry == nullptr) {
        const char* reason = ::dlerror();
        error = reason != nullptr ? reason : Fill(Tr("%1: %2 is missing"), {file.string(), name});
    }
    return entry;
}

}  // namespace tarvex::app
