// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace tarvex {

// A file name or path as it is printed for a person on a terminal (standard error, --dry-run,
// --verbose), quoted as GNU ls and find quote for a terminal ("shell-escape"): a name made only
// of printable characters is printed as it is; any other is printed whole as $'...', in which
// BEL, BS, TAB, LF, VT, FF, CR and ESC are \a \b \t \n \v \f \r \e, a quote and a backslash are
// \' and \\, and every other control character (C0, DEL, and C1: U+0080 to U+009F in UTF-8)
// and every byte that is no part of valid UTF-8 is \xHH, octet by octet. So a name is one line
// whatever it holds, no byte of it can steer the terminal, and a shell given the text gets the
// name's very bytes back.
std::string PrintedName(std::string_view name);

// A file name or path as it goes into a message file or a message box: each control character
// (C0 below 0x20 but the tab, DEL, and C1: U+0080 to U+009F in UTF-8, or a byte 0x80 to 0x9F
// that is no part of valid UTF-8) written as \xHH, octet by octet, so that one name stays one
// line and a message keeps CR LF throughout. Every other byte stays as it is.
std::string VisibleName(std::string_view name);

}  // namespace tarvex
