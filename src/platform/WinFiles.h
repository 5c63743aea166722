// SPDX-License-Identifier: GPL-3.0-or-later
// What the Windows file operations share inside the platform layer; no other layer includes it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/FileSystem.h"
#include "platform/SystemFiles.h"
#include "platform/WinText.h"

namespace tarvex::win {

// Closes a handle when it goes out of scope.
class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }
    void Reset(HANDLE handle) {
        Close();
        handle_ = handle;
    }
    // False when closing failed (a write the system held back could not be done).
    bool Close() {
        if (!valid()) return true;
        return ::CloseHandle(release()) != 0;
    }

private:
    HANDLE handle_;
};

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A FILETIME counts 100 ns from 1 January 1601, UTC.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;

// What a folder handle holds for a path that names another folder now than when it was listed;
// no Win32 error code.
constexpr int kNotTheListedFolder = -1;

// `path` as the Win32 file calls take it: in UTF-16, and where it is long enough to reach the
// system's MAX_PATH limit, made full and extended-length (\\?\C:\..., \\?\UNC\server\...),
// which the calls take up to 32,767 characters long whether or not long paths are switched on.
std::wstring SystemPath(std::string_view path);

FileStatus Win32Failure(const std::string& path, DWORD error);
FileStatus LastFailure(const std::string& path);
// Why a folder could not be opened: a Win32 error code, or kNotTheListedFolder.
FileStatus OpenFailure(const std::string& folder, int error);
// The failure that stands for the errno a test makes a step fail with.
FileStatus StepFailure(const std::string& path, int error);

// A file opened as itself: a link or junction is not followed.
HANDLE OpenEntry(const std::string& path, DWORD access, DWORD share, DWORD flags = 0);
bool IsPlainFile(DWORD attributes);
// Opens a plain file for reading; `share` says what others may do with it meanwhile. *info
// receives what the system says of it.
FileStatus OpenPlainFile(const std::string& path, DWORD access, DWORD share, Handle* file,
                         BY_HANDLE_FILE_INFORMATION* info);
std::uint64_t SizeOf(const BY_HANDLE_FILE_INFORMATION& info);
// Removes the open file behind `handle` (opened with DELETE access): exactly that file, whatever
// name it has meanwhile.
bool DeleteByHandle(HANDLE handle);
// Sets or clears the read-only attribute of the open file behind `handle` (opened with
// FILE_WRITE_ATTRIBUTES access), keeping its other attributes and its times.
bool SetReadOnly(HANDLE handle, bool readOnly);

}  // namespace tarvex::win

namespace tarvex {

// error: why the folder could not be opened, a Win32 error code or kNotTheListedFolder.
struct FolderHandle::Open {
    win::Handle handle;
    int error = 0;
};

// The claim is the open handle itself (see ClaimedFile_win.cpp). readOnly: the file had the
// read-only attribute when it was claimed; cleared: MakeRemovable took it off, and it goes back
// on unless the file is removed.
struct ClaimedFile::Open {
    win::Handle file;
    bool readOnly = false;
    bool cleared = false;
};

}  // namespace tarvex
