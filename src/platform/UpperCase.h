// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvex {

// UTF-8 text in capitals, letter by letter as the system's Unicode case table maps them ("dl1ä"
// gives "DL1Ä", "дл1" gives "ДЛ1"), whatever the locale; nothing when the text is not valid
// UTF-8. Windows' table keeps the Turkish dotless i as it is.
std::optional<std::string> Utf8InUpperCase(std::string_view utf8);

}  // namespace tarvex
