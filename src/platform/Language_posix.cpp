// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>

#include "platform/Translation.h"

namespace tarvex {

// Answers each name LanguagesFromVariables asks for from the process environment.
std::vector<std::string> UserLanguages() {
    return LanguagesFromVariables([](const char* name) { return std::getenv(name); });
}

}  // namespace tarvex
