// SPDX-License-Identifier: GPL-3.0-or-later
// ClaimedFile: a listed file renamed out of the way while it is worked on.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <memory>
#include <utility>

#include "platform/FileSystem.h"
#include "platform/PendingWork.h"
#include "platform/PosixFiles.h"

namespace tarvex {

using namespace posix;

ClaimedFile::ClaimedFile(const FolderHandle& folder, const std::string& name,
                         std::uint64_t maxBytes)
    : path_(JoinPath(folder.folder_, name)), dirFd_(static_cast<int>(folder.fd_)) {
    if (dirFd_ < 0) {
        status_ = OpenFailure(folder.folder_, folder.openError_);
        return;
    }
    // Opened before the claim, so that only a regular file is ever renamed away.
    fd_ = ::openat(dirFd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat opened {};
    if (fd_ < 0 || ::fstat(fd_, &opened) != 0) {
        status_ = errno == ELOOP ? FileStatus::Failure(path_, "not a regular file", ELOOP)
                                 : FileStatus::PosixError(path_, errno);
        return;
    }
    if (!S_ISREG(opened.st_mode)) {
        status_ = S_ISDIR(opened.st_mode) ? FileStatus::PosixError(path_, EISDIR)
                                          : FileStatus::Failure(path_, "not a regular file");
        return;
    }
    if (static_cast<std::uint64_t>(opened.st_size) > maxBytes) {
        status_ =
            FileStatus::Failure(path_, "larger than " + std::to_string(maxBytes) + " bytes", EFBIG);
        return;
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    // Held while the claim lives: a later run's TidyLeftovers puts back only what nobody holds.
    ::flock(fd_, LOCK_EX | LOCK_NB);

    static unsigned counter = 0;
    const std::string claim =
        ".tarvex-claim-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    int error = AtStep(FileStep::ClaimFolder, path_);
    if (error == 0 && ::mkdirat(dirFd_, claim.c_str(), 0700) != 0) error = errno;
    if (error == 0) {
        claimFolder_ = claim;
        claimedName_ = claimFolder_ + "/" + name;
    } else if ((error == ENOSPC || error == EDQUOT) && claim.size() + 1 + name.size() <= NAME_MAX) {
        // A full disk has no block for a new folder, and a move is what frees one: the claim
        // is then a name beside the file, ".tarvex-claim-PID-N=NAME".
        claimedName_ = claim + "=" + name;
    } else {
        status_ = FileStatus::PosixError(path_, error);
        return;
    }
    if (::renameat(dirFd_, name.c_str(), dirFd_, claimedName_.c_str()) != 0) {
        status_ = FileStatus::PosixError(path_, errno);
        claimedName_.clear();
        PutBack();
        return;
    }
    name_ = name;
    pending_ =
        PendingWork::AddClaim(dirFd_, claimedName_.c_str(), name_.c_str(), claimFolder_.c_str());
    // What went into the claim must be what was opened: a file put under the name between
    // the open and the rename goes straight back.
    struct stat renamed {};
    claimed_ = std::make_unique<struct stat>();
    if (::fstatat(dirFd_, claimedName_.c_str(), &renamed, AT_SYMLINK_NOFOLLOW) != 0 ||
        renamed.st_dev != opened.st_dev || renamed.st_ino != opened.st_ino) {
        status_ = FileStatus::Failure(path_, "replaced while it was being claimed");
    } else if (const int hooked = AtStep(FileStep::Claimed, path_); hooked != 0) {
        status_ = FileStatus::PosixError(path_, hooked);
    } else if (::fstat(fd_, claimed_.get()) != 0) {  // the rename changed its ctime
        status_ = FileStatus::PosixError(path_, errno);
    }
    if (!status_) PutBack();
}

ClaimedFile::~ClaimedFile() {
    PutBack();
    if (fd_ >= 0) ::close(fd_);
}

unsigned ClaimedFile::Permissions() const {
    return claimed_ ? claimed_->st_mode & 0777 : 0666;
}

FileStatus ClaimedFile::Read(std::string* content) const {
    if (!status_) return status_;
    if (const int error = ReadAll(fd_, content); error != 0)
        return FileStatus::PosixError(path_, error);
    return FileStatus::Ok();
}

FileStatus ClaimedFile::CheckUnchanged() const {
    if (!status_) return status_;
    struct stat now {};
    if (::fstat(fd_, &now) != 0) return FileStatus::PosixError(path_, errno);
    const auto same = [](const struct timespec& a, const struct timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    if (now.st_size != claimed_->st_size || !same(now.st_mtim, claimed_->st_mtim) ||
        !same(now.st_ctim, claimed_->st_ctim))
        return FileStatus::Failure(path_, "changed while it was being read");
    return FileStatus::Ok();
}

FileStatus ClaimedFile::Remove() {
    if (FileStatus unchanged = CheckUnchanged(); !unchanged) return unchanged;
    if (::unlinkat(dirFd_, claimedName_.c_str(), 0) != 0)
        return FileStatus::PosixError(path_, errno);
    claimedName_.clear();
    PendingWork::Forget(std::exchange(pending_, -1));
    ::unlinkat(dirFd_, claimFolder_.c_str(), AT_REMOVEDIR);
    claimFolder_.clear();
    return FileStatus::Ok();
}

void ClaimedFile::PutBack() {
    // Never over a file put under the name meanwhile: then the claim waits for a later run.
    if (!claimedName_.empty() &&
        RenameNoReplace(dirFd_, claimedName_.c_str(), dirFd_, name_.c_str()) == 0)
        claimedName_.clear();
    if (claimedName_.empty() && !claimFolder_.empty())
        ::unlinkat(dirFd_, claimFolder_.c_str(), AT_REMOVEDIR);
    claimFolder_.clear();
    claimedName_.clear();
    PendingWork::Forget(std::exchange(pending_, -1));
}

}  // namespace tarvex
