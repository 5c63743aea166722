// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>

namespace tarvex::test {

// Values of Tarvex.ini keys, by key name.
using IniValues = std::map<std::string, std::string>;

// The text of a Tarvex.ini holding all fourteen keys in their sections and file order, CR LF
// line ends. A key missing from `values` takes the first-run value (YourCall "DL1ABC" instead
// of "NoCall", RunMode 2, every switch 0, an empty MovedPath).
std::string SettingsFileText(const IniValues& values);

// The run mode and the five switches of a settings file.
struct Switches {
    int runMode = 2;
    int info2Message = 0;
    int killInfo = 0;
    int killUnDecoded = 0;
    int killDecoded = 0;
    int moveArchives = 0;
};

// A settings file with these switches, the callsign "dl1abc" and the archive folder
// `movedPath`; every other key as above.
std::string SettingsFileText(const Switches& switches, const std::string& movedPath);

// `values` with `changes` written over them.
IniValues With(IniValues values, const IniValues& changes);

}  // namespace tarvex::test
