// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileSystem.h"
#include "platform/InstanceLock.h"
#include "platform/SystemFiles.h"
#include "platform/WinFiles.h"

namespace tarvex {

// The lock is a LockFileEx() on a hidden file of the folder, which the system releases when the
// process ends however it ends. The file is opened as itself (a link or junction is not
// followed) and must be a plain file, so the lock cannot be pointed at another file; it is never
// written, and held without delete sharing, so that while it is held nobody deletes it, renames
// it or puts another file under its name for a second run to lock. When the folder cannot hold
// the file, no lock is taken and the program runs as if alone: refusing to run would be worse
// than the rare double run.
InstanceLock::InstanceLock(const std::string& folder) {
    const std::wstring path = win::SystemPath(JoinPath(folder, ".tarvex.lock"));
    const HANDLE file =
        ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
        ::CloseHandle(file);
        return;
    }
    OVERLAPPED whole{};
    if (!::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                      MAXDWORD, &whole)) {
        anotherRuns_ = ::GetLastError() == ERROR_LOCK_VIOLATION;
        ::CloseHandle(file);
        return;
    }
    fd_ = reinterpret_cast<std::intptr_t>(file);
}

InstanceLock::~InstanceLock() {
    if (fd_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(fd_));
}

}  // namespace tarvex
