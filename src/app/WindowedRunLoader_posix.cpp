// SPDX-License-Identifier: GPL-3.0-or-later
// Loads the windowed run's module from where the build and the installation put it, relative
// to the program's real file (a link to the program in a terminal's folder is followed).
#include <QLibrary>
#include <QString>
#include <filesystem>

#include "app/WindowedRun.h"
#include "platform/ErrorOutput.h"

namespace tarvex::app {
namespace {

std::filesystem::path ModuleFile() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return (program.parent_path() / TARVEX_MODULE_DIR / TARVEX_MODULE_FILE).lexically_normal();
}

}  // namespace

int StartWindowedRun(const std::string& programDir, bool verbose, char** argv) {
    const std::filesystem::path file = ModuleFile();
    QLibrary module(QString::fromStdString(file.string()));
    using Entry = int (*)(const char*, bool, char**);
    const auto entry = reinterpret_cast<Entry>(module.resolve(kWindowedRunEntry));
    if (entry == nullptr) {
        StandardError().Tell(Priority::Error, "tarvex: TARVEX's windows could not be loaded: " +
                                                  module.errorString().toStdString());
        return 2;
    }
    // The module stays loaded until the process ends: Qt's GUI in it runs to the last exit
    // handler.
    return entry(programDir.c_str(), verbose, argv);
}

}  // namespace tarvex::app
