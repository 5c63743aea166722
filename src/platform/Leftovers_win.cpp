// SPDX-License-Identifier: GPL-3.0-or-later
// TidyLeftovers on Windows: the hidden temporaries of a run that died. A claim there is an open
// handle, which the system closes with the process, so no claim is ever left to put back.
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/WinText.h"

namespace tarvex {
namespace {

// Whether a name is of a temporary's shape, ".NAME.tarvex-PID-N". The process number only keeps
// two runs' names apart: whether that run lives is told by the file itself, which a live run
// holds open without sharing, so that it cannot be deleted.
bool NamedAsATemporary(std::string_view name) {
    constexpr std::string_view kMarker = ".tarvex-";
    const std::size_t at = name.rfind(kMarker);
    if (at == std::string_view::npos) return false;
    const std::string_view rest = name.substr(at + kMarker.size());
    const std::size_t dash = rest.find('-');
    return dash != 0 && dash != std::string_view::npos && dash + 1 != rest.size() &&
           rest.find_first_not_of("0123456789-") == std::string_view::npos;
}

}  // namespace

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
        if (NamedAsATemporary(win::Narrow(entry.cFileName)))
            temporaries.emplace_back(entry.cFileName);
    } while (::FindNextFileW(find, &entry));
    ::FindClose(find);
    // A live run's temporary refuses to be deleted.
    for (const std::wstring& name : temporaries)
        ::DeleteFileW(win::Widen(JoinPath(folder, win::Narrow(name))).c_str());
}

}  // namespace tarvex
