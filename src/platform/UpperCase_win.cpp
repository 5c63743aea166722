// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <climits>

#include "platform/UpperCase.h"
#include "platform/WinText.h"

namespace tarvex {

// Decodes the bytes strictly to UTF-16, maps them with the invariant locale's table and encodes
// the result as UTF-8.
std::optional<std::string> Utf8InUpperCase(std::string_view utf8) {
    // The conversion call fails for a length of 0, so empty text has to return before it.
    if (utf8.empty()) return std::string();
    if (utf8.size() > INT_MAX / 2) return std::nullopt;
    const int size = static_cast<int>(utf8.size());
    // Strict: a byte that is no part of UTF-8 fails the conversion instead of becoming U+FFFD.
    const int wide =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (wide <= 0) return std::nullopt;
    std::wstring text(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, text.data(), wide);
    std::wstring upper(text.size(), L'\0');
    const int mapped = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, text.data(), wide,
                                     upper.data(), wide, nullptr, nullptr, 0);
    // A failed mapping gives the text back as it came, since nullopt would say it was not valid
    // UTF-8.
    if (mapped <= 0) return std::string(utf8);
    upper.resize(static_cast<std::size_t>(mapped));
    return win::Narrow(upper);
}

}  // namespace tarvex
