// SPDX-License-Identifier: GPL-3.0-or-later
// TidyLeftovers on Windows: the hidden temporaries of a run that died. A claim there is an open
// handle, which the system closes with the process, so no claim is ever left to put back. A live
// run holds its temporaries open without sharing them, so that they cannot be deleted.
#include <string>
#include <utility>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Leftovers.h"
#include "platform/SystemFiles.h"
#include "platform/WinFiles.h"

namespace tarvex {
namespace {

// Removes the dead run's temporary at `path`. It is this program's own file, so an attribute
// another program set on it meanwhile (read-only, which Windows' own del stops at) does not
// keep it; where it still cannot go, it keeps that attribute. A live run's temporary, which the
// run holds open without sharing its deletion, and one that went meanwhile are left alone.
FileStatus RemoveTemporary(const std::string& path) {
    win::Handle file(win::OpenEntry(path, DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                    win::kShareAll));
    if (!file.valid()) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_FILE_NOT_FOUND)
            return FileStatus::Ok();
        return win::Win32Failure(path, error);
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file.get(), &info)) return win::LastFailure(path);
    // The name is a folder's or a link's now: nothing a run of this program made.
    if (!win::IsPlainFile(info.dwFileAttributes)) return FileStatus::Ok();
    const bool readOnly = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    if (readOnly && !win::SetReadOnly(file.get(), false)) return win::LastFailure(path);
    if (win::DeleteByHandle(file.get())) return FileStatus::Ok();
    const DWORD error = ::GetLastError();
    if (readOnly) win::SetReadOnly(file.get(), true);
    return win::Win32Failure(path, error);
}

}  // namespace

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
    for (const std::string& name : temporaries)
        if (FileStatus removed = RemoveTemporary(JoinPath(folder, name)); !removed)
            failures.push_back(std::move(removed));
    return failures;
}

}  // namespace tarvex
