// SPDX-License-Identifier: GPL-3.0-or-later
// ClaimedFile on Windows: a listed file held open, without sharing its writing or deletion,
// while it is worked on.
#include <cerrno>
#include <memory>

#include "platform/FileSystem.h"
#include "platform/SystemFiles.h"
#include "platform/Translation.h"
#include "platform/WinFiles.h"

namespace tarvex {

using namespace win;

// On Windows the claim is the open handle itself, not a rename: opened sharing only reading, the
// file cannot be written, replaced, renamed or removed by anybody while the handle lives, and a
// file another program still has open for writing is not claimed at all. Nothing of a claim is
// left on the disk, so a run that dies leaves no claim to put back. The handle may change the
// file's attributes too: a read-only file is one the system refuses to delete, and a claim that
// is to be removed takes the attribute off first (see MakeRemovable).
ClaimedFile::ClaimedFile(const FolderHandle& folder, const std::string& name,
                         std::uint64_t maxBytes)
    : path_(JoinPath(folder.folder_, name)), open_(std::make_unique<Open>()) {
    if (!folder.open_->handle.valid()) {
        status_ = OpenFailure(folder.folder_, folder.open_->error);
        return;
    }
    Handle file;
    BY_HANDLE_FILE_INFORMATION info{};
    status_ = OpenPlainFile(path_, GENERIC_READ | DELETE | FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ,
                            &file, &info);
    if (!status_) {
        // A sharing or lock violation: another program has it open for writing, or locked.
        if (status_.error() == EBUSY) status_ = FileStatus::InUse(path_);
        if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            status_ = FileStatus::PosixError(path_, EISDIR);
        return;
    }
    if (SizeOf(info) > maxBytes) {
        status_ = FileStatus::Explained(path_, TrMark("larger than %1 bytes"),
                                        {std::to_string(maxBytes)}, EFBIG);
        return;
    }
    if (const int hooked = folder.files().ReportStep(FileStep::Claimed, path_); hooked != 0) {
        status_ = StepFailure(path_, hooked);
        return;
    }
    name_ = name;
    open_->readOnly = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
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

FileStatus ClaimedFile::MakeRemovable() {
    if (!status_) return status_;
    const HANDLE file = open_->file.get();
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file, &info)) return LastFailure(path_);
    if (!(info.dwFileAttributes & FILE_ATTRIBUTE_READONLY)) return FileStatus::Ok();
    if (!SetReadOnly(file, false)) return LastFailure(path_);
    open_->cleared = true;
    return FileStatus::Ok();
}

FileStatus ClaimedFile::Remove() {
    if (FileStatus unchanged = CheckUnchanged(); !unchanged) return unchanged;
    // Exactly the claimed file goes, whatever name it has meanwhile; it goes when the handle
    // is closed. Another program may set the read-only attribute even on a claimed file, so it
    // is taken off right before, and once more when it came back in between.
    const HANDLE file = open_->file.get();
    bool deleted = false;
    DWORD error = 0;
    for (int attempt = 0; attempt < 2 && !deleted; ++attempt) {
        if (FileStatus removable = MakeRemovable(); !removable) return removable;
        deleted = DeleteByHandle(file);
        error = ::GetLastError();
    }
    // A file that stays keeps its claim until PutBack, which gives back its attribute.
    if (!deleted) return Win32Failure(path_, error);
    open_->cleared = false;
    if (!open_->file.Close()) return LastFailure(path_);
    return FileStatus::Ok();
}

void ClaimedFile::PutBack() {
    // Closing the handle ends the claim; the file never left its name.
    if (open_->cleared && open_->file.valid()) SetReadOnly(open_->file.get(), true);
    open_->cleared = false;
    open_->file.Close();
}

}  // namespace tarvex
