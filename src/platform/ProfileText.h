// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace tarvex {

// The text of a profile (INI) file as the system's own editors write it, and the program's
// UTF-8: on Windows the file is in the ANSI code page (a MovedPath typed in Notepad), elsewhere
// it is bytes and passes unchanged.
std::string ProfileTextToUtf8(std::string_view profileText);
std::string Utf8ToProfileText(std::string_view utf8);

}  // namespace tarvex
