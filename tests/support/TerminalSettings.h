// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "settings/Settings.h"

namespace tarvex::test {

// Points `settings` at a terminal directory `dir` with the first-run settings (callsign
// "NoCall", run mode 2, the patterns and the day limits) and `movedPath` as its archive folder,
// and makes the terminal's three folders and the archive folder. The test fixtures take their
// callsign and run mode from here alone.
void SetUpTerminal(Settings& settings, const std::string& dir, const std::string& movedPath);

// The scans change the process's current directory; this puts it back when it goes.
class CurrentDirectoryGuard {
public:
    CurrentDirectoryGuard();
    ~CurrentDirectoryGuard();
    CurrentDirectoryGuard(const CurrentDirectoryGuard&) = delete;
    CurrentDirectoryGuard& operator=(const CurrentDirectoryGuard&) = delete;

private:
    std::string start_;
};

}  // namespace tarvex::test
