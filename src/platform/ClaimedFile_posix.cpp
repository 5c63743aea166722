// SPDX-License-Identifier: GPL-3.0-or-later
// ClaimedFile: a listed file renamed out of the way while it is worked on.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <memory>
#include <thread>
#include <utility>

#include "platform/FileSystem.h"
#include "platform/Leftovers.h"
#include "platform/PosixFiles.h"
#include "platform/SystemFiles.h"
#include "platform/Translation.h"

namespace tarvex {

using namespace posix;

namespace {

// Removes the emptied claim folder `name`. FUSE keeps a removed file that was open as a hidden
// file in its folder until its daemon has handled the close, which it does after close()
// returns; while it does, the folder is not empty yet, or (fusefat) cannot be removed at all
// for a moment (EPERM). So such a folder is tried again for a moment; one that still cannot go
// stays for the next run's tidying.
void RemoveClaimFolder(int dirFd, const std::string& name) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (::unlinkat(dirFd, name.c_str(), AT_REMOVEDIR) != 0 &&
           (errno == ENOTEMPTY || errno == EEXIST || errno == EPERM || errno == EBUSY) &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

// Opens the entry `name` of the folder behind dirFd before anything is renamed, so that only a
// regular file of at most maxBytes, which no other program writes or holds locked, is ever
// claimed; *opened receives what the file is, *leased whether a read lease now tells of any
// program that opens it for writing.
FileStatus OpenToClaim(int dirFd, const std::string& name, const std::string& path,
                       std::uint64_t maxBytes, Fd* file, struct stat* opened, bool* leased) {
    *file = Fd(::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    const int fd = file->get();
    if (fd < 0 || ::fstat(fd, opened) != 0)
        return errno == ELOOP ? FileStatus::Failure(path, TrMark("not a regular file"), ELOOP)
                              : FileStatus::PosixError(path, errno);
    if (!S_ISREG(opened->st_mode))
        return S_ISDIR(opened->st_mode) ? FileStatus::PosixError(path, EISDIR)
                                        : FileStatus::Failure(path, TrMark("not a regular file"));
    if (static_cast<std::uint64_t>(opened->st_size) > maxBytes)
        return FileStatus::Explained(path, TrMark("larger than %1 bytes"),
                                     {std::to_string(maxBytes)}, EFBIG);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // A file still being written (a decoder that pauses between bursts) would lose what comes
    // after the copy. Where no lease can be had, the flock and the unchanged size and times
    // are all that tell.
    const Lease lease = TakeReadLease(fd);
    if (lease == Lease::InUse) return FileStatus::InUse(path);
    *leased = lease == Lease::Held;
    // Held while the claim lives: a later run's TidyLeftovers puts back only what nobody holds.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return FileStatus::InUse(path);
    return FileStatus::Ok();
}

// Where the claim puts the entry `name`: into a hidden folder of its own made beside it
// (*claimFolder), or on a full disk, which has no block for a new folder while a move is what
// frees one, under a name beside it, ".tarvex-claim-PID-N=NAME". *claimedName receives the path
// of the claim relative to the folder behind dirFd.
FileStatus MakeClaimPlace(const FileSystem& files, int dirFd, const std::string& name,
                          const std::string& path, std::string* claimFolder,
                          std::string* claimedName) {
    static unsigned counter = 0;
    const std::string claim = std::string(leftovers::kClaimMarker) + std::to_string(::getpid()) +
                              "-" + std::to_string(++counter);
    int error = files.ReportStep(FileStep::ClaimFolder, path);
    if (error == 0 && ::mkdirat(dirFd, claim.c_str(), 0700) != 0) error = errno;
    if (error == 0) {
        *claimFolder = claim;
        *claimedName = claim + "/" + name;
    } else if ((error == ENOSPC || error == EDQUOT) && claim.size() + 1 + name.size() <= NAME_MAX) {
        *claimedName = claim + "=" + name;
    } else {
        return FileStatus::PosixError(path, error);
    }
    return FileStatus::Ok();
}

// What went into the claim must be what was opened: a file put under the name between the open
// and the rename is refused. *claimed receives the file's status after the rename, which changed
// its ctime.
FileStatus CheckClaimed(const FileSystem& files, int dirFd, const std::string& claimedName, int fd,
                        const struct stat& opened, const std::string& path, struct stat* claimed) {
    struct stat renamed {};
    if (::fstatat(dirFd, claimedName.c_str(), &renamed, AT_SYMLINK_NOFOLLOW) != 0 ||
        renamed.st_dev != opened.st_dev || renamed.st_ino != opened.st_ino)
        return FileStatus::Failure(path, TrMark("replaced while it was being claimed"));
    if (const int hooked = files.ReportStep(FileStep::Claimed, path); hooked != 0)
        return FileStatus::PosixError(path, hooked);
    if (::fstat(fd, claimed) != 0) return FileStatus::PosixError(path, errno);
    return FileStatus::Ok();
}

}  // namespace

ClaimedFile::ClaimedFile(const FolderHandle& folder, const std::string& name,
                         std::uint64_t maxBytes)
    : path_(JoinPath(folder.folder_, name)), open_(std::make_unique<Open>()) {
    Open& claim = *open_;
    claim.dirFd = folder.open_->fd.get();
    if (claim.dirFd < 0) {
        status_ = OpenFailure(folder.folder_, folder.open_->error);
        return;
    }
    struct stat opened {};
    status_ = OpenToClaim(claim.dirFd, name, path_, maxBytes, &claim.fd, &opened, &claim.leased);
    if (status_)
        status_ = MakeClaimPlace(folder.files(), claim.dirFd, name, path_, &claim.claimFolder,
                                 &claim.claimedName);
    if (!status_) return;
    if (::renameat(claim.dirFd, name.c_str(), claim.dirFd, claim.claimedName.c_str()) != 0) {
        status_ = FileStatus::PosixError(path_, errno);
        claim.claimedName.clear();
        PutBack();
        return;
    }
    name_ = name;
    claim.pending = PendingFiles::AddClaim(claim.dirFd, claim.claimedName.c_str(), name_.c_str(),
                                           claim.claimFolder.c_str());
    // A file that is not the one opened goes straight back.
    status_ = CheckClaimed(folder.files(), claim.dirFd, claim.claimedName, claim.fd.get(), opened,
                           path_, &claim.claimed);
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
        return FileStatus::Failure(path_, TrMark("changed while it was being read"));
    // Another program opened it for writing since it was claimed, and may write yet.
    if (open_->leased && !LeaseHeld(open_->fd.get())) return FileStatus::InUse(path_);
    return FileStatus::Ok();
}

FileStatus ClaimedFile::MakeRemovable() {
    return status_;
}

FileStatus ClaimedFile::Remove() {
    if (FileStatus unchanged = CheckUnchanged(); !unchanged) return unchanged;
    Open& claim = *open_;
    if (::unlinkat(claim.dirFd, claim.claimedName.c_str(), 0) != 0)
        return FileStatus::PosixError(path_, errno);
    claim.claimedName.clear();
    PendingFiles::Forget(std::exchange(claim.pending, -1));
    // Closed before the folder goes: FUSE keeps a removed file that is still open as a hidden
    // file in its folder until it is closed (see RemoveClaimFolder).
    claim.fd = Fd();
    RemoveClaimFolder(claim.dirFd, claim.claimFolder);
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
        RemoveClaimFolder(claim.dirFd, claim.claimFolder);
    claim.claimFolder.clear();
    claim.claimedName.clear();
    PendingFiles::Forget(std::exchange(claim.pending, -1));
}

}  // namespace tarvex
