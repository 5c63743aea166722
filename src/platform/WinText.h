// SPDX-License-Identifier: GPL-3.0-or-later
// Windows only: the program's UTF-8 text at the edge of the Win32 calls, which take UTF-16, and
// the system's own error texts. Included by the Windows sources of this folder, never above it.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace tarvex::win {

// UTF-8 to UTF-16 for a Win32 call, and back.
std::wstring Widen(std::string_view utf8, UINT codePage = CP_UTF8);
std::string Narrow(std::wstring_view utf16, UINT codePage = CP_UTF8);

// The system's text for a Win32 error code, without the line end it comes with: in the
// texts' language (platform/Translation.h), and in English where the system has its English
// texts.
std::string ErrorText(DWORD error);
std::string EnglishErrorText(DWORD error);

// The errno that stands for a Win32 error code where callers tell failures apart (a name that
// is taken is EEXIST); EIO for the rest.
int ErrnoOf(DWORD error);

}  // namespace tarvex::win
