// SPDX-License-Identifier: GPL-3.0-or-later
// ClaimedFile on Windows: a listed file held open, without sharing its writing or deletion,
// while it is worked on.
#include <cerrno>
#include <memory>

#include "platform/FileSystem.h"
#include "platform/WinFiles.h"

namespace tarvex {

using namespace win;

// On Windows the claim is the open handle itself, not a rename: opened sharing only reading, the
// file cannot be written, replaced, renamed or removed by anybody while the handle lives, and a
// file another program still has open for writing is not claimed at all. Nothing of a claim is
// left on the disk, so a run that dies leaves no claim to put back.
ClaimedFile::ClaimedFile(const FolderHandle& folder, const std::string& name,
                         std::uint64_t maxBytes)
    : path_(JoinPath(folder.folder_, name)), open_(std::make_unique<Open>()) {
    if (!folder.open_->handle.valid()) {
        status_ = OpenFailure(folder.folder_, folder.open_->error);
        return;
    }
    Handle file;
    BY_HANDLE_FILE_INFORMATION info{};
    status_ = OpenPlainFile(path_, GENERIC_READ | DELETE, FILE_SHARE_READ, &file, &info);
    if (!status_) {
        // A sharing or lock violation: another program has it open for writing, or locked.
        if (status_.error() == EBUSY) status_ = FileStatus::InUse(path_);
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
    open_->file.Reset(file.release());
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
    const HANDLE file = open_->file.get();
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
    Handle file(open_->file.release());
    const bool deleted = DeleteByHandle(file.get());
    const DWORD error = ::GetLastError();
    const bool closed = file.Close();
    if (!deleted) return Win32Failure(path_, error);
    if (!closed) return LastFailure(path_);
    return FileStatus::Ok();
}

void ClaimedFile::PutBack() {
    // Closing the handle ends the claim; the file never left its name.
    open_->file.Close();
}

}  // namespace tarvex
