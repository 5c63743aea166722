// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace tarvex {

// Text in files as the system's own programs keep it, and the program's UTF-8 (the file names
// it lists): on Windows the ANSI code page (a MovedPath typed in Notepad, the names in a report
// the terminal program shows), elsewhere bytes that pass unchanged. Used for Tarvex.ini and for
// what the program itself puts into message files.
std::string SystemTextToUtf8(std::string_view systemText);
std::string Utf8ToSystemText(std::string_view utf8);

}  // namespace tarvex
