// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Settings.h"

#include "platform/FileSystem.h"
#include "platform/ProgramLocation.h"

namespace tarvex {

// Fills the settings record in two separate parts: DerivePaths sets the folders under the
// program's directory, SetFirstRunDefaults the stored fields, and neither touches the other's.
// IniFilePath builds on ProgramDir, so DerivePaths has to run before it.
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

void SetFirstRunDefaults(Settings& settings) {
    settings.YourCall = "NoCall";
    // Index 2 of RunModeNames, "Run Normal".
    settings.RunMode = 2;
    settings.InfoPattern = "*.inf";
    settings.ArchPattern = "*.a*;*.zip;*.exe";
    settings.SplitPattern = "*.7*;*.p*;*.err;*.cor";
    settings.MovedPath = DefaultArchiveFolder();
    // The list holds pointers so that the loop writes the record's own fields; a list of values
    // would change only copies.
    for (Switch* flag : {&settings.Info2Message, &settings.KillInfo, &settings.KillUnDecoded,
                         &settings.KillDecoded, &settings.MoveArchives})
        *flag = 0;
    settings.KillInfoTime = "7";
    settings.KillUnDecTime = "90";
    settings.KillDecodedTime = "3";
}

}  // namespace tarvex
