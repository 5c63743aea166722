// SPDX-License-Identifier: GPL-3.0-or-later
// ClaimedFile on Windows: a listed file held open, without sharing its writing or deletion,
// while it is worked on.
#include <cerrno>
#include <utility>

#include "platform/FileSystem.h"
#include "platform/WinFiles.h"

namespace tarvex {

using namespace win;

// On Windows the claim is the open handle itself, not a rename: opened sharing only reading, the
// file cannot be written, replaced, renamed or removed by anybody while the handle lives, and a
// file another program still has open for writing is not claimed at all. Nothing of a claim is
// left on the disk, so a run that dies leaves no claim to put back. The handle goes in the int of
// the interface: Windows keeps its handles within 32 bits so that they survive that.
ClaimedFile::ClaimedFile(const FolderHandle& folder, const std::string& name,
                         std::uint64_t maxBytes)
    : path_(JoinPath(folder.folder_, name)) {
    if (reinterpret_cast<HANDLE>(folder.fd_) == INVALID_HANDLE_VALUE) {
        status_ = OpenFailure(folder.folder_, folder.openError_);
        return;
    }
    Handle file;
    BY_HANDLE_FILE_INFORMATION info{};
    status_ = OpenPlainFile(path_, GENERIC_READ | DELETE, FILE_SHARE_READ, &file, &info);
    if (!status_) {
        if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            status_ = FileStatus::PosixError(path_, EISDIR);
        return;
    }
    if (SizeOf(info) > maxBytes) {
        status_ =
            FileStatus::Failure(path_, "larger than " + std::to_string(maxBytes) + " bytes", EFBIG);
        return;
    }
    if (const int hooked = AtStep(FileStep::Claimed, path_); hooked != 0) {
        status_ = StepFailure(path_, hooked);
        return;
    }
    name_ = name;
    fd_ = HandleToLong(file.release());
}

ClaimedFile::~ClaimedFile() {
    PutBack();
}

unsigned ClaimedFile::Permissions() const {
    return 0666;
}

FileStatus ClaimedFile::Read(std::string* content) const {
    content->clear();
    if (!status_) return status_;
    const HANDLE file = LongToHandle(fd_);
    LARGE_INTEGER start{};
    if (!::SetFilePointerEx(file, start, nullptr, FILE_BEGIN)) return LastFailure(path_);
    static char buffer[1 << 16];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file, buffer, sizeof buffer, &got, nullptr)) return LastFailure(path_);
        if (got == 0) break;
        content->append(buffer, got);
    }
    return FileStatus::Ok();
}

FileStatus ClaimedFile::CheckUnchanged() const {
    // Nobody can open the claimed file for writing while the claim's handle lives (see above),
    // so what was claimed is what is there; only a failed claim fails.
    return status_;
}

FileStatus ClaimedFile::Remove() {
    if (FileStatus unchanged = CheckUnchanged(); !unchanged) return unchanged;
    // Exactly the claimed file goes, whatever name it has meanwhile; it goes when the handle
    // is closed.
    const HANDLE file = LongToHandle(std::exchange(fd_, -1));
    const bool deleted = DeleteByHandle(file);
    const DWORD error = ::GetLastError();
    const bool closed = ::CloseHandle(file) != 0;
    if (!deleted) return Win32Failure(path_, error);
    if (!closed) return LastFailure(path_);
    return FileStatus::Ok();
}

void ClaimedFile::PutBack() {
    // Closing the handle ends the claim; the file never left its name.
    if (fd_ != -1) ::CloseHandle(LongToHandle(std::exchange(fd_, -1)));
}

}  // namespace tarvex
