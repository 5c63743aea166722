#include "support/SettingsFile.h"

#include <utility>
#include <vector>

namespace tarvex::test {

std::string SettingsFileText(const IniValues& values) {
    const IniValues defaults = {
        {"YourCall", "DL1ABC"},     {"RunMode", "2"},
        {"InfoPattern", "*.inf"},   {"ArchPattern", "*.a*;*.zip;*.exe"},
        {"SplitPattern", "*.7*;*.p*;*.err;*.cor"},
        {"MovedPath", ""},          {"Info2Message", "0"},
        {"KillInfo", "0"},          {"KillUnDecoded", "0"},
        {"KillDecoded", "0"},       {"MoveArchives", "0"},
        {"KillInfoTime", "7"},      {"KillUnDecTime", "90"},
        {"KillDecodedTime", "3"},
    };
    const IniValues all = With(defaults, values);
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
        for (const char* key : keys) text += std::string(key) + "=" + all.at(key) + "\r\n";
    }
    return text;
}

IniValues With(IniValues values, const IniValues& changes) {
    for (const auto& [key, value] : changes) values.insert_or_assign(key, value);
    return values;
}

}  // namespace tarvex::test
