// SPDX-License-Identifier: GPL-3.0-or-later
#include <cerrno>
#include <climits>
#include <optional>

#include "platform/SystemReasons.h"
#include "platform/Translation.h"
#include "platform/WinText.h"

namespace tarvex::win {

// Converts text between the program's bytes and UTF-16, and turns Win32 error codes into texts and
// errno values. Both converters ask the system for the size first and then fill a string of that
// size; empty text, text longer than an int can count and a failed size query give an empty
// string. ErrorText tries the translated reason, then the system's message in the texts' language,
// then EnglishErrorText, which gives the bare error number when the system has no message.
std::wstring Widen(std::string_view text, UINT codePage) {
    if (text.empty() || text.size() > INT_MAX) return {};
    const int size = static_cast<int>(text.size());
    const int wide = ::MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring result(static_cast<size_t>(wide > 0 ? wide : 0), L'\0');
    if (wide > 0) ::MultiByteToWideChar(codePage, 0, text.data(), size, result.data(), wide);
    return result;
}

std::string Narrow(std::wstring_view text, UINT codePage) {
    if (text.empty() || text.size() > INT_MAX) return {};
    const int size = static_cast<int>(text.size());
    // The last two arguments must be null for CP_UTF8. For other code pages the system then uses
    // its own default character.
    const int bytes =
        ::WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0)
        ::WideCharToMultiByte(codePage, 0, text.data(), size, result.data(), bytes, nullptr,
                              nullptr);
    return result;
}

namespace {

// The system's message for `error` in `language` (0: the user's), or nothing.
std::wstring SystemMessage(DWORD error, DWORD language) {
    wchar_t* buffer = nullptr;
    // The system allocates the text and writes its address through the cast pointer, so LocalFree
    // must release it. IGNORE_INSERTS leaves marks such as %1 in place, as there are no values for
    // them.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, language, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // On failure the length is 0 and the text empty, which callers take as no message.
    std::wstring text(buffer != nullptr ? buffer : L"", length);
    ::LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
        text.pop_back();
    return text;
}

std::string Described(DWORD error, const std::wstring& text) {
    if (text.empty()) return "Windows error " + std::to_string(error);
    return Narrow(text);
}

}  // namespace

std::string ErrorText(DWORD error) {
    const std::string language = TextLanguage();
    if (language.empty()) return EnglishErrorText(error);
    if (std::optional<std::string> translated = TranslatedSystemReason(error)) return *translated;
    // A reason the catalogue lacks, in the system's words for the language where it has them;
    // otherwise English, as the line around it cannot be.
    const LCID locale = ::LocaleNameToLCID(Widen(language).c_str(), 0);
    // LocaleNameToLCID gives 0 for a name it does not know; passed on, 0 would ask for the user's
    // language instead of the texts'.
    std::wstring text = locale != 0 ? SystemMessage(error, LANGIDFROMLCID(locale)) : L"";
    if (text.empty()) return EnglishErrorText(error);
    return Described(error, text);
}

std::string EnglishErrorText(DWORD error) {
    // A Windows without its English texts installed says it in the user's language.
    std::wstring text = SystemMessage(error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    if (text.empty()) text = SystemMessage(error, 0);
    return Described(error, text);
}

int ErrnoOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
            return EACCES;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EBUSY;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        default:
            return EIO;
    }
}

}  // namespace tarvex::win
