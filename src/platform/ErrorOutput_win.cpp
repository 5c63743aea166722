// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "platform/ErrorOutput.h"

namespace tarvex {

bool WroteToConsole(std::ostream& stream, const Utf8Text& text) {
    const bool output = &stream == &std::cout;
    if (!output && &stream != &std::cerr) return false;
    const HANDLE handle = ::GetStdHandle(output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !::GetConsoleMode(handle, &mode))
        return false;
    // What the C runtime still holds of the stream goes first.
    std::fflush(output ? stdout : stderr);
    const std::u16string characters = Utf16Of(text);
    for (std::size_t done = 0; done < characters.size();) {
        const DWORD chunk =
            static_cast<DWORD>(std::min<std::size_t>(characters.size() - done, 8192));
        DWORD written = 0;
        if (!::WriteConsoleW(handle, characters.data() + done, chunk, &written, nullptr) ||
            written == 0)
            break;
        done += written;
    }
    return true;
}

bool StandardErrorIsJournal() {
    return false;  // Windows has no journal; its event log is no stream
}

}  // namespace tarvex
