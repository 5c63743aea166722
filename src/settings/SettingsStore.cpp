// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsStore.h"

#include <optional>

#include "platform/IniFile.h"
#include "settings/Conversions.h"

namespace tarvex {
namespace {

// Carries the stored settings between a record in memory and the settings file. Tables pair a key
// with the member it belongs to, and reading and saving walk the same tables, so an entry added to
// one is both read and written. The store finds the file through ProgramDir of its own record,
// which must be set before loading or saving.
constexpr const char* kOptions = "Options";
constexpr const char* kFilesOptions = "Files Options";
constexpr const char* kKillOptions = "Kill Options";
constexpr const char* kKillTimes = "Kill Times";

// The member pointer names a field without an object, so one table serves whichever record is read
// or saved.
struct SwitchKey {
    const char* key;
    Switch Settings::*field;
};
constexpr SwitchKey kSwitches[] = {
    {"Info2Message", &Settings::Info2Message},   {"KillInfo", &Settings::KillInfo},
    {"KillUnDecoded", &Settings::KillUnDecoded}, {"KillDecoded", &Settings::KillDecoded},
    {"MoveArchives", &Settings::MoveArchives},
};

struct TextKey {
    const char* key;
    std::string Settings::*field;
};
// MovedPath is a folder, but it shares the section and so the table.
constexpr TextKey kPatterns[] = {
    {"InfoPattern", &Settings::InfoPattern},
    {"ArchPattern", &Settings::ArchPattern},
    {"SplitPattern", &Settings::SplitPattern},
    {"MovedPath", &Settings::MovedPath},
};
constexpr TextKey kTimes[] = {
    {"KillInfoTime", &Settings::KillInfoTime},
    {"KillUnDecTime", &Settings::KillUnDecTime},
    {"KillDecodedTime", &Settings::KillDecodedTime},
};

}  // namespace

bool ReadSettingsFile(const std::string& path, Settings& settings, const FileSystem& files) {
    const IniSnapshot file(path, files);
    auto read = [&](const char* section, const char* key) {
        return file.ReadString(section, key, "");
    };
    // Each field is stored before the next is read; the first number that fails ends the read.
    settings.YourCall = read(kOptions, "YourCall");
    const auto runMode = TextToInt16(read(kOptions, "RunMode"));
    if (!runMode) return false;
    // Any 16-bit number is taken: "1.5" is stored as 2, and 9 is stored too, for which RunModeName
    // gives an empty text.
    settings.RunMode = *runMode;
    for (const auto& pattern : kPatterns)
        settings.*pattern.field = read(kFilesOptions, pattern.key);
    for (const auto& flag : kSwitches) {
        const auto value = TextToInt16(read(kKillOptions, flag.key));
        // If KillDecoded is unreadable, the three switches before it are already replaced, while
        // it, MoveArchives and the day limits keep their old values.
        if (!value) return false;
        settings.*flag.field = *value;
    }
    for (const auto& time : kTimes) settings.*time.field = read(kKillTimes, time.key);
    return true;
}

bool SettingsStore::LoadSettings() {
    return ReadSettingsFile(IniFilePath(settings_), settings_);
}

// The values come from `record` but the path from settings_, so the ProgramDir in `record` plays
// no part.
FileStatus SettingsStore::SaveSettings(const Settings& record) const {
    std::vector<IniEntry> writes = {
        {kOptions, "YourCall", record.YourCall},
        {kOptions, "RunMode", Int16ToText(record.RunMode)},
    };
    for (const auto& pattern : kPatterns)
        writes.push_back({kFilesOptions, pattern.key, record.*pattern.field});
    for (const auto& flag : kSwitches)
        writes.push_back({kKillOptions, flag.key, Int16ToText(record.*flag.field)});
    for (const auto& time : kTimes) writes.push_back({kKillTimes, time.key, record.*time.field});

    // All keys in one replacement of the file: a save that fails, or a program that dies during
    // it, leaves the old settings whole, never new switches beside old limits.
    return WriteIniStrings(writes, IniFilePath(settings_));
}

}  // namespace tarvex
