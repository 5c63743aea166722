// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Settings.h"

#include "platform/FileSystem.h"

namespace tarvex {

void DerivePaths(Settings& settings, const std::string& programDir) {
    settings.ProgramDir = programDir;
    settings.MailPath = JoinPath(JoinPath(programDir, "mail"), "receive");
    settings.DecodePath = JoinPath(programDir, "7decode");
    settings.OldPath = JoinPath(programDir, "7plusold");
    settings.OldPattern = "*.7pl;*.p*";
}

std::string IniFilePath(const Settings& settings) {
    return JoinPath(settings.ProgramDir, "Tarvex.ini");
}

}  // namespace tarvex
