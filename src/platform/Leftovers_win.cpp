// SPDX-License-Identifier: GPL-3.0-or-later
// TidyLeftovers on Windows: the hidden temporaries of a run that died. A claim there is an open
// handle, which the system closes with the process, so no claim is ever left to put back. A live
// run holds its temporaries open without sharing them, so that they cannot be deleted.
#include <string>
#include <utility>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Leftovers.h"
#include "platform/WinFiles.h"

namespace tarvex {

std::vector<FileStatus> TidyLeftovers(const std::string& folder) {
    std::vector<std::string> temporaries;
    WIN32_FIND_DATAW entry{};
    HANDLE find = ::FindFirstFileExW(win::SystemPath(JoinPath(folder, ".*")).c_str(),
                                     FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) return {};
    do {
        if (!win::IsPlainFile(entry.dwFileAttributes)) continue;
        if (std::string name = win::Narrow(entry.cFileName); leftovers::NamedAsATemporary(name))
            temporaries.push_back(std::move(name));
    } while (::FindNextFileW(find, &entry));
    ::FindClose(find);
    std::vector<FileStatus> failures;
    for (const std::string& name : temporaries) {
        const std::string path = JoinPath(folder, name);
        if (::DeleteFileW(win::SystemPath(path).c_str())) continue;
        // A live run's temporary refuses to be deleted; one that went meanwhile is no failure.
        const DWORD error = ::GetLastError();
        if (error != ERROR_SHARING_VIOLATION && error != ERROR_FILE_NOT_FOUND)
            failures.push_back(win::Win32Failure(path, error));
    }
    return failures;
}

}  // namespace tarvex
