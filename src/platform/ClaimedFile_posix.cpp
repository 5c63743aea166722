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
    : path_(JoinPath(folder.folder_, name)), open_(std::make_unique<Open>()) {
    Open& claim = *open_;
    claim.dirFd = folder.open_->fd.get();
    if (claim.dirFd < 0) {
        status_ = OpenFailure(folder.folder_, folder.open_->error);
        return;
    }
    // Opened before the claim, so that only a regular file is ever renamed away.
    claim.fd =
        Fd(::openat(claim.dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    const int fd = claim.fd.get();
    struct stat opened {};
    if (fd < 0 || ::fstat(fd, &opened) != 0) {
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
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Held while the claim lives: a later run's TidyLeftovers puts back only what nobody holds.
    ::flock(fd, LOCK_EX | LOCK_NB);

    static unsigned counter = 0;
    const std::string claimName =
        ".tarvex-claim-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    int error = AtStep(FileStep::ClaimFolder, path_);
    if (error == 0 && ::mkdirat(claim.dirFd, claimName.c_str(), 0700) != 0) error = errno;
    if (error == 0) {
        claim.claimFolder = claimName;
        claim.claimedName = claim.claimFolder + "/" + name;
    } else if ((error == ENOSPC || error == EDQUOT) &&
               claimName.size() + 1 + name.size() <= NAME_MAX) {
        // A full disk has no block for a new folder, and a move is what frees one: the claim
        // is then a name beside the file, ".tarvex-claim-PID-N=NAME".
        claim.claimedName = claimName + "=" + name;
    } else {
        status_ = FileStatus::PosixError(path_, error);
        return;
    }
    if (::renameat(claim.dirFd, name.c_str(), claim.dirFd, claim.claimedName.c_str()) != 0) {
        status_ = FileStatus::PosixError(path_, errno);
        claim.claimedName.clear();
        PutBack();
        return;
    }
    name_ = name;
    claim.pending = PendingWork::AddClaim(claim.dirFd, claim.claimedName.c_str(), name_.c_str(),
                                          claim.claimFolder.c_str());
    // What went into the claim must be what was opened: a file put under the name between
    // the open and the rename goes straight back.
    struct stat renamed {};
    if (::fstatat(claim.dirFd, claim.claimedName.c_str(), &renamed, AT_SYMLINK_NOFOLLOW) != 0 ||
        renamed.st_dev != opened.st_dev || renamed.st_ino != opened.st_ino) {
        status_ = FileStatus::Failure(path_, "replaced while it was being claimed");
    } else if (const int hooked = AtStep(FileStep::Claimed, path_); hooked != 0) {
        status_ = FileStatus::PosixError(path_, hooked);
    } else if (::fstat(fd, &claim.claimed) != 0) {  // the rename changed its ctime
        status_ = FileStatus::PosixError(path_, errno);
    }
    if (!status_) PutBack();
}

// PutBack first: the claim's descriptor, which holds its flock, closes with open_ after it.
ClaimedFile::~ClaimedFile() {
    PutBack();
}

unsigned ClaimedFile::Permissions() const {
    return status_ ? open_->claimed.st_mode & 0777 : 0666;
}

FileStatus ClaimedFile::Read(std::string* content) const {
    if (!status_) return status_;
    if (const int error = ReadAll(open_->fd.get(), content); error != 0)
        return FileStatus::PosixError(path_, error);
    return FileStatus::Ok();
}

FileStatus ClaimedFile::CheckUnchanged() const {
    if (!status_) return status_;
    struct stat now {};
    if (::fstat(open_->fd.get(), &now) != 0) return FileStatus::PosixError(path_, errno);
    const struct stat& claimed = open_->claimed;
    const auto same = [](const struct timespec& a, const struct timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    if (now.st_size != claimed.st_size || !same(now.st_mtim, claimed.st_mtim) ||
        !same(now.st_ctim, claimed.st_ctim))
        return FileStatus::Failure(path_, "changed while it was being read");
    return FileStatus::Ok();
}

FileStatus ClaimedFile::Remove() {
    if (FileStatus unchanged = CheckUnchanged(); !unchanged) return unchanged;
    Open& claim = *open_;
    if (::unlinkat(claim.dirFd, claim.claimedName.c_str(), 0) != 0)
        return FileStatus::PosixError(path_, errno);
    claim.claimedName.clear();
    PendingWork::Forget(std::exchange(claim.pending, -1));
    ::unlinkat(claim.dirFd, claim.claimFolder.c_str(), AT_REMOVEDIR);
    claim.claimFolder.clear();
    return FileStatus::Ok();
}

void ClaimedFile::PutBack() {
    // Never over a file put under the name meanwhile: then the claim waits for a later run.
    Open& claim = *open_;
    if (!claim.claimedName.empty() &&
        RenameNoReplace(claim.dirFd, claim.claimedName.c_str(), claim.dirFd, name_.c_str()) == 0)
        claim.claimedName.clear();
    if (claim.claimedName.empty() && !claim.claimFolder.empty())
        ::unlinkat(claim.dirFd, claim.claimFolder.c_str(), AT_REMOVEDIR);
    claim.claimFolder.clear();
    claim.claimedName.clear();
    PendingWork::Forget(std::exchange(claim.pending, -1));
}

}  // namespace tarvex
