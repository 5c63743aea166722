// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvex {

// What the program's arguments ask for.
struct CommandLine {
    enum class Action { Run, DryRun, Help, Version, Error };
    Action action = Action::Run;
    // For Error: the one line (without its line end) that tells what was wrong.
    std::string error;
    // For Run: each file deleted, moved or converted is told on standard output.
    bool verbose = false;
    // For Run: the main window shows and stays open as in run mode 2, whatever the settings
    // file's RunMode; the file keeps it.
    bool window = false;
};

// Reads the arguments after the program's name; nothing is opened or changed. Any argument
// other than the options of UsageText() is an error.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The text of --help and of --version, each ending in a line end. The version of Qt is the one
// the windows are built with, recorded at build time: telling it loads no Qt.
std::string UsageText();
std::string VersionText();

}  // namespace tarvex
