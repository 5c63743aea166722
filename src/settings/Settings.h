// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Translation.h"

namespace tarvex {

// A switch is on when it equals 1 and off when it equals 0; any other value is neither.
using Switch = std::int16_t;

// The one settings record of a run. Stored fields carry their key's name in the settings
// file; the derived folders are set once from the program's directory and never stored.
// A day limit is the text as read or typed; only the age test turns it into a number.
struct Settings {
    // [Options]
    std::string YourCall;
    std::int16_t RunMode = 0;
    // [Files Options]
    std::string InfoPattern;
    std::string ArchPattern;
    std::string SplitPattern;
    std::string MovedPath;
    // [Kill Options]
    Switch Info2Message = 0;
    Switch KillInfo = 0;
    Switch KillUnDecoded = 0;
    Switch KillDecoded = 0;
    Switch MoveArchives = 0;
    // [Kill Times]
    std::string KillInfoTime;
    std::string KillUnDecTime;
    std::string KillDecodedTime;

    // Derived from the program's directory.
    std::string ProgramDir;
    std::string MailPath;
    std::string DecodePath;
    std::string OldPath;
    std::string OldPattern;
};

// The run-mode names of the setup dialog's list, indexed by RunMode 0 to 4, in English; the
// list shows them in the user's language (RunModeName).
inline constexpr std::array<const char*, 5> RunModeNames = {
    TrMark("Run Hide"), TrMark("Run Iconic"), TrMark("Run Normal"), TrMark("Run Iconic and Exit"),
    TrMark("Run Normal and Exit")};

// The name of a run mode in RunModeNames as the list shows it, in the user's language, or the
// empty text for a value outside 0 to 4.
inline std::string RunModeName(int runMode) {
    return runMode >= 0 && runMode < static_cast<int>(RunModeNames.size())
               ? Tr(RunModeNames[runMode])
               : "";
}

// Sets ProgramDir and the folders and pattern derived from it, each found as TerminalPath
// finds it.
void DerivePaths(Settings& settings, const std::string& programDir);

// The settings file's path: ProgramDir + separator + "Tarvex.ini", found as TerminalPath finds
// it, afresh at each call.
std::string IniFilePath(const Settings& settings);

// The path of `relative` below `programDir`, its names separated by "/", each name found as
// NameInFolder finds it: a terminal directory brought over from Windows as it is may spell
// them in capitals (TARVEX.INI, 7DECODE, MAIL/RECEIVE), and what it has is used, never a twin
// beside it.
std::string TerminalPath(const std::string& programDir, std::string_view relative);

// One line for each of the program's own names in `programDir` (Tarvex.ini, 7decode, 7plusold,
// mail/receive) that is found in another letter case, or not found because several names
// differ from it only in letter case; none when each is there as spelt, or not at all.
std::vector<std::string> LetterCaseNotes(const std::string& programDir);

// Puts the first run's choices into every stored field: the standard patterns, the system's
// default archive folder, every pass off, the usual day limits, callsign "NoCall", run mode 2.
void SetFirstRunDefaults(Settings& settings);

}  // namespace tarvex
