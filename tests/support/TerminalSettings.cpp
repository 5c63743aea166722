// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TerminalSettings.h"

#include <unistd.h>

#include <climits>

#include "platform/SystemFiles.h"
#include "support/TempDir.h"

namespace tarvex::test {

// Prepares a terminal for the tests and keeps the process's current directory from leaking between
// them. DerivePaths has to run first, since the closing loop makes folders from paths that are not
// set here.
void SetUpTerminal(Settings& settings, const std::string& dir, const std::string& movedPath) {
    DerivePaths(settings, dir);
    settings.YourCall = "NoCall";
    settings.RunMode = 2;
    settings.InfoPattern = "*.inf";
    settings.ArchPattern = "*.a*;*.zip;*.exe";
    settings.SplitPattern = "*.7*;*.p*;*.err;*.cor";
    settings.MovedPath = movedPath;
    settings.KillInfoTime = "7";
    settings.KillUnDecTime = "90";
    settings.KillDecodedTime = "3";
    for (const std::string& folder :
         {settings.DecodePath, settings.OldPath, settings.MailPath, settings.MovedPath})
        MakeFolder(folder);
}

CurrentDirectoryGuard::CurrentDirectoryGuard() {
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) != nullptr) start_ = cwd;
}

CurrentDirectoryGuard::~CurrentDirectoryGuard() {
    // start_ stays empty when getcwd failed, for instance on a path longer than PATH_MAX; the
    // directory is then left as it is.
    if (!start_.empty()) ChangeDirectory(start_);
}

}  // namespace tarvex::test
