// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/SettingsFile.h"

#include <utility>
#include <vector>

namespace tarvex::test {

// Builds the text of a settings file from key and value pairs. The given values are laid over a
// full set of defaults by With, and a table of sections then fixes the order of the lines, since
// the map alone would yield its keys sorted by name. The overload for Switches turns its numbers
// into text and goes through this same path.
std::string SettingsFileText(const IniValues& values) {
    const IniValues defaults = {
        {"YourCall", "DL1ABC"},
        {"RunMode", "2"},
        {"InfoPattern", "*.inf"},
        {"ArchPattern", "*.a*;*.zip;*.exe"},
        {"SplitPattern", "*.7*;*.p*;*.err;*.cor"},
        {"MovedPath", ""},
        {"Info2Message", "0"},
        {"KillInfo", "0"},
        {"KillUnDecoded", "0"},
        {"KillDecoded", "0"},
        {"MoveArchives", "0"},
        {"KillInfoTime", "7"},
        {"KillUnDecTime", "90"},
        {"KillDecodedTime", "3"},
    };
    // A key that the table below does not name is merged here but never written.
    const IniValues all = With(defaults, values);
    // Each key named here needs a default above: at() throws std::out_of_range for a key that is
    // in neither map.
    const std::pair<const char*, std::vector<const char*>> sections[] = {
        {"Options", {"YourCall", "RunMode"}},
        {"Files Options", {"InfoPattern", "ArchPattern", "SplitPattern", "MovedPath"}},
        {"Kill Options",
         {"Info2Message", "KillInfo", "KillUnDecoded", "KillDecoded", "MoveArchives"}},
        {"Kill Times", {"KillInfoTime", "KillUnDecTime", "KillDecodedTime"}},
    };
    std::string text;
    for (const auto& [section, keys] : sections) {
        text += "[" + std::string(section) + "]\r\n";
        // RunMode 2 gives "RunMode=2" and an empty MovedPath gives "MovedPath=", so a key with no
        // value still has its line.
        for (const char* key : keys) text += std::string(key) + "=" + all.at(key) + "\r\n";
    }
    return text;
}

std::string SettingsFileText(const Switches& s, const std::string& movedPath) {
    auto n = [](int value) { return std::to_string(value); };
    return SettingsFileText({{"YourCall", "dl1abc"},
                             {"RunMode", n(s.runMode)},
                             {"MovedPath", movedPath},
                             {"Info2Message", n(s.info2Message)},
                             {"KillInfo", n(s.killInfo)},
                             {"KillUnDecoded", n(s.killUnDecoded)},
                             {"KillDecoded", n(s.killDecoded)},
                             {"MoveArchives", n(s.moveArchives)}});
}

IniValues With(IniValues values, const IniValues& changes) {
    // insert_or_assign replaces a value already there, where insert would keep the old one.
    // `values` is a copy, so the caller's map stays as it was.
    for (const auto& [key, value] : changes) values.insert_or_assign(key, value);
    return values;
}

}  // namespace tarvex::test
