#include "platform/IniFile.h"

namespace tarvex {

// Placeholder until the profile editor lands.
std::string ReadIniString(const std::string&, const std::string&, const std::string& defaultValue,
                          const std::string&) {
    return defaultValue;
}

bool WriteIniString(const std::string&, const std::string&, const std::string&,
                    const std::string&) {
    return false;
}

}  // namespace tarvex
