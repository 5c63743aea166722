// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Settings.h"

#include "platform/FileSystem.h"
#include "platform/ProgramLocation.h"
#include "platform/Translation.h"

namespace tarvex {

namespace {

// Works out where the program's own file and folders lie below its directory, and fills a record
// with first-run values. Every path goes through the same name-by-name walk on the system's file
// system, so the derived folders, the settings file's path and the letter-case notes agree on what
// is found. DerivePaths has to come before IniFilePath, which takes ProgramDir from the record.
constexpr const char* kIniFileName = "Tarvex.ini";
constexpr const char* kMailFolder = "mail/receive";
constexpr const char* kDecodeFolder = "7decode";
constexpr const char* kOldFolder = "7plusold";

// Three names give "a, b and c" with the joining word translated; the test for the first name
// comes first, so a single name stands alone.
std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? Tr(" and ") : ", ") + names[i];
    return text;
}

// TerminalPath, and in *note what LetterCaseNotes says of it. The names are looked up on the
// system's file system: a path is derived wherever one is needed, long before and after any
// file system is handed down.
std::string FindBelow(const std::string& programDir, std::string_view relative, std::string* note) {
    std::string path = programDir;
    std::string used;  // the names taken, joined by "/"
    bool otherCase = false;
    // For "mail/receive" the first round looks up "mail" in programDir and the second "receive" in
    // the folder the first one found, so the rounds cannot be reordered.
    for (std::size_t start = 0;;) {
        const std::size_t slash = relative.find('/', start);
        // At the last name slash is npos, and the oversized count makes substr take all that is
        // left.
        const std::string name(relative.substr(start, slash - start));
        std::vector<std::string> variants;
        const std::string found = SystemFiles().NameInFolder(path, name, &variants);
        if (!variants.empty() && note && note->empty())
            *note = Fill(variants.size() == 2
                             ? Tr("%1: %2 differ from %3 only in letter case, so neither is used; "
                                  "rename the one meant to %3")
                             : Tr("%1: %2 differ from %3 only in letter case, so none is used; "
                                  "rename the one meant to %3"),
                         {relative, Listed(variants), name});
        otherCase |= found != name;
        path = JoinPath(path, found);
        used += (used.empty() ? "" : "/") + found;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    // A clash noted in the loop wins over this milder message, because the note is then no longer
    // empty.
    if (otherCase && note && note->empty())
        *note = Fill(Tr("%1: using %2, whose name differs only in letter case"), {relative, used});
    return path;
}

}  // namespace

// The folder paths are fixed at this call; a folder renamed later is found only by calling it
// again.
void DerivePaths(Settings& settings, const std::string& programDir) {
    settings.ProgramDir = programDir;
    settings.MailPath = TerminalPath(programDir, kMailFolder);
    settings.DecodePath = TerminalPath(programDir, kDecodeFolder);
    settings.OldPath = TerminalPath(programDir, kOldFolder);
    settings.OldPattern = "*.7pl;*.p*";
}

std::string IniFilePath(const Settings& settings) {
    return TerminalPath(settings.ProgramDir, kIniFileName);
}

std::string TerminalPath(const std::string& programDir, std::string_view relative) {
    return FindBelow(programDir, relative, nullptr);
}

std::vector<std::string> LetterCaseNotes(const std::string& programDir) {
    std::vector<std::string> notes;
    for (const char* relative : {kIniFileName, kDecodeFolder, kOldFolder, kMailFolder}) {
        std::string note;
        // Only the note is wanted here, so the path is dropped.
        FindBelow(programDir, relative, &note);
        if (!note.empty()) notes.push_back(std::move(note));
    }
    return notes;
}

// Leaves ProgramDir and the paths derived from it alone, so it may run before or after
// DerivePaths.
void SetFirstRunDefaults(Settings& settings) {
    settings.YourCall = "NoCall";
    settings.RunMode = 2;
    settings.InfoPattern = "*.inf";
    settings.ArchPattern = "*.a*;*.zip;*.exe";
    settings.SplitPattern = "*.7*;*.p*;*.err;*.cor";
    settings.MovedPath = DefaultArchiveFolder();
    for (Switch* flag : {&settings.Info2Message, &settings.KillInfo, &settings.KillUnDecoded,
                         &settings.KillDecoded, &settings.MoveArchives})
        *flag = 0;
    settings.KillInfoTime = "7";
    settings.KillUnDecTime = "90";
    settings.KillDecodedTime = "3";
}

}  // namespace tarvex
