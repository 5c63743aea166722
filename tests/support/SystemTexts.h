// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <locale.h>
#include <stdlib.h>

#include <cstring>
#include <optional>
#include <string>

namespace tarvex::test {

// The C library's text for an errno as a program started with LC_ALL=`locale` and without
// LANGUAGE says it; nothing when the locale is not installed.
inline std::optional<std::string> ErrorTextIn(const char* locale, int error) {
    const locale_t chosen = ::newlocale(LC_ALL_MASK, locale, locale_t{});
    if (chosen == locale_t{}) return std::nullopt;
    // LANGUAGE would choose the messages' language ahead of the locale.
    const char* language = ::getenv("LANGUAGE");
    const std::optional<std::string> saved =
        language ? std::optional<std::string>(language) : std::nullopt;
    ::unsetenv("LANGUAGE");
    std::string text = ::strerror_l(error, chosen);
    if (saved) ::setenv("LANGUAGE", saved->c_str(), 1);
    ::freelocale(chosen);
    return text;
}

}  // namespace tarvex::test
