// SPDX-License-Identifier: GPL-3.0-or-later
// TidyLeftovers on Windows: the hidden temporaries of a run that died. A claim there is an open
// handle, which the system closes with the process, so no claim is ever left to put back. A live
// run holds its temporaries open without sharing them, so that they cannot be deleted.
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Leftovers.h"
#include "platform/WinText.h"

namespace tarvex {

void TidyLeftovers(const std::string& folder) {
    std::vector<std::wstring> temporaries;
    WIN32_FIND_DATAW entry{};
    HANDLE find = ::FindFirstFileExW(win::Widen(JoinPath(folder, ".*")).c_str(), FindExInfoBasic,
                                     &entry, FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) return;
    constexpr DWORD kNotPlain =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
    do {
        if (entry.dwFileAttributes & kNotPlain) continue;
        if (leftovers::NamedAsATemporary(win::Narrow(entry.cFileName)))
            temporaries.emplace_back(entry.cFileName);
    } while (::FindNextFileW(find, &entry));
    ::FindClose(find);
    // A live run's temporary refuses to be deleted.
    for (const std::wstring& name : temporaries)
        ::DeleteFileW(win::Widen(JoinPath(folder, win::Narrow(name))).c_str());
}

}  // namespace tarvex
