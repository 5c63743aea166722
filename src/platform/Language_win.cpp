// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <cstdlib>

#include "platform/Translation.h"

namespace tarvex {
namespace {

// The user's display language as "de_DE".
std::string DisplayLanguage() {
    const LCID locale = MAKELCID(::GetUserDefaultUILanguage(), SORT_DEFAULT);
    char language[16] = {};
    char country[16] = {};
    if (::GetLocaleInfoA(locale, LOCALE_SISO639LANGNAME, language, sizeof language) == 0) return {};
    if (::GetLocaleInfoA(locale, LOCALE_SISO3166CTRYNAME, country, sizeof country) == 0)
        return language;
    return std::string(language) + "_" + country;
}

}  // namespace

std::vector<std::string> UserLanguages() {
    // The variables that gettext's programs read on Windows too come first where one is set;
    // the display language stands for the locale when none is.
    const std::string display = DisplayLanguage();
    return LanguagesFromVariables([&display](const char* name) -> const char* {
        const char* value = std::getenv(name);
        if (value && *value) return value;
        return std::string_view(name) == "LANG" && !display.empty() ? display.c_str() : nullptr;
    });
}

}  // namespace tarvex
