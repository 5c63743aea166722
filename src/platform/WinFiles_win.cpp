// SPDX-License-Identifier: GPL-3.0-or-later
// The helpers the Windows file operations share.
#include <cerrno>

#include "platform/Translation.h"
#include "platform/WinFiles.h"

namespace tarvex::win {
namespace {

// Fails unless the open handle is a plain file on a disk; *info receives what the system says.
FileStatus CheckPlainFile(HANDLE handle, const std::string& path,
                          BY_HANDLE_FILE_INFORMATION* info) {
    if (!::GetFileInformationByHandle(handle, info)) return LastFailure(path);
    if (::GetFileType(handle) != FILE_TYPE_DISK || !IsPlainFile(info->dwFileAttributes))
        return FileStatus::Failure(path, TrMark("not a regular file"), EINVAL);
    return FileStatus::Ok();
}

}  // namespace

std::wstring SystemPath(std::string_view path) {
    std::wstring wide = Widen(path);
    // Below this every call takes a path as it is; CreateDirectoryW stops 12 short of MAX_PATH.
    constexpr std::size_t kLongPath = MAX_PATH - 12;
    constexpr std::wstring_view kExtended = L"\\\\?\\";
    if (wide.size() < kLongPath || wide.starts_with(kExtended)) return wide;
    // An extended-length path is taken literally: the system makes it full first, resolving a
    // relative path, "." and "..", and turning slashes into backslashes.
    const DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0) return wide;
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) return wide;
    full.resize(length);
    if (full.starts_with(L"\\\\.\\")) return full;  // a device's name
    if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return std::wstring(kExtended) + full;
}

FileStatus Win32Failure(const std::string& path, DWORD error) {
    return FileStatus::Failure(path, ErrorText(error), EnglishErrorText(error), ErrnoOf(error));
}

FileStatus LastFailure(const std::string& path) {
    // Has to run straight after the call that failed: another Win32 call in between may overwrite
    // the thread's last error.
    return Win32Failure(path, ::GetLastError());
}

FileStatus OpenFailure(const std::string& folder, int error) {
    if (error == kNotTheListedFolder)
        return FileStatus::Failure(
            folder, TrMark("the folder is no longer the one that was listed"), EINVAL);
    return Win32Failure(folder, static_cast<DWORD>(error));
}

FileStatus StepFailure(const std::string& path, int error) {
    return FileStatus::PosixError(path, error);
}

HANDLE OpenEntry(const std::string& path, DWORD access, DWORD share, DWORD flags) {
    return ::CreateFileW(SystemPath(path).c_str(), access, share, nullptr, OPEN_EXISTING,
                         FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS | flags,
                         nullptr);
}

bool IsPlainFile(DWORD attributes) {
    return (attributes &
            (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) == 0;
}

FileStatus OpenPlainFile(const std::string& path, DWORD access, DWORD share, Handle* file,
                         BY_HANDLE_FILE_INFORMATION* info) {
    Handle opened(OpenEntry(path, access, share, FILE_FLAG_SEQUENTIAL_SCAN));
    if (!opened.valid()) return LastFailure(path);
    // On this return `opened` closes the handle and *file keeps what it held, though *info may
    // already be filled.
    if (FileStatus plain = CheckPlainFile(opened.get(), path, info); !plain) return plain;
    file->Reset(opened.release());
    return FileStatus::Ok();
}

std::uint64_t SizeOf(const BY_HANDLE_FILE_INFORMATION& info) {
    // Widened before the shift, because shifting a 32-bit value by 32 is undefined. High 1 and low
    // 5 give 4294967301.
    return (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
}

bool DeleteByHandle(HANDLE handle) {
    FILE_DISPOSITION_INFO disposition{};
    // This marks the file for deletion; it does not go before the handle is closed.
    disposition.DeleteFile = TRUE;
    return ::SetFileInformationByHandle(handle, FileDispositionInfo, &disposition,
                                        sizeof disposition) != 0;
}

bool SetReadOnly(HANDLE handle, bool readOnly) {
    FILE_BASIC_INFO basic{};
    if (!::GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic)) return false;
    const DWORD before = basic.FileAttributes;
    DWORD after = readOnly ? before | FILE_ATTRIBUTE_READONLY : before & ~FILE_ATTRIBUTE_READONLY;
    if (after == before) return true;
    // No attribute at all is said with FILE_ATTRIBUTE_NORMAL; zero would leave them unchanged.
    if (after == 0) after = FILE_ATTRIBUTE_NORMAL;
    // Zero times are left as they are.
    FILE_BASIC_INFO change{};
    change.FileAttributes = after;
    return ::SetFileInformationByHandle(handle, FileBasicInfo, &change, sizeof change) != 0;
}

}  // namespace tarvex::win
