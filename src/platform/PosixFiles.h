// SPDX-License-Identifier: GPL-3.0-or-later
// What the POSIX file operations share inside the platform layer; no other layer includes it.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "platform/FileSystem.h"
#include "platform/SystemFiles.h"

namespace tarvex::posix {

// Closes a descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& other) noexcept : fd_(other.release()) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            if (fd_ >= 0) ::close(fd_);
            fd_ = other.release();
        }
        return *this;
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
// What a folder handle says when its path no longer names the folder that was listed.
constexpr int kNotTheListedFolder = ESTALE;

// The system's text for an errno: in the user's language, and in English.
std::string ErrorText(int error);
std::string EnglishErrorText(int error);
// A rename that never replaces: 0, or the errno (EEXIST when the name is taken). Where the file
// system has no such rename, a second link and the first one removed; where it has no links
// either (FAT), the name taken first by a new empty file made exclusively, which the rename
// then replaces: another program that makes its files so can never lose one to it.
int RenameNoReplace(int fromDir, const char* from, int toDir, const char* to);
// Gives a file its permission bits: 0, or the errno. A file system that keeps no bits of its
// own files (FAT, whose mount decides them for every file) is no failure.
int SetPermissions(int fd, mode_t mode);
// Reads from fd to its end into *content; an errno, or 0.
int ReadAll(int fd, std::string* content, std::uint64_t maxBytes = UINT64_MAX);
std::optional<FolderIdentity> IdentityOf(int fd);

// A read lease on a file open for reading only (F_SETLEASE), which the kernel grants only while
// no process has the file open for writing, and breaks when one opens it so: Held, InUse (open
// for writing now), or Unavailable (no lease for this file: another user's without CAP_LEASE, a
// file system or a system without leases). It lasts until LeaseHeld says otherwise or fd closes.
enum class Lease { Held, InUse, Unavailable };
Lease TakeReadLease(int fd);
bool LeaseHeld(int fd);
FileStatus OpenFailure(const std::string& folder, int error);
// Opens a folder, below a guarded folder (GuardFolders) without following any link; -1 and
// errno when it cannot.
int OpenFolder(const std::string& folder);

// The hidden files this process has under way: temporaries that are not yet whole and claims
// that are not yet finished. When a signal ends the process (SIGTERM, SIGINT, SIGQUIT, SIGHUP,
// SIGXCPU, and every other one from outside whose default is to end it), the handler
// removes each temporary and puts each claim back under its name, and the process then ends by
// the signal as it would have. The handlers are installed with the first entry, only where the
// signal is not handled already. Entries hold the folder's descriptor, which must stay open
// until they are forgotten.
class PendingFiles {
public:
    // Both return a ticket for Forget, or -1 when every place is taken (the entry is then
    // left to the next run's tidying).
    static int AddTemporary(int dirFd, const char* name);
    static int AddClaim(int dirFd, const char* claimedName, const char* name,
                        const char* claimFolder);
    static void Forget(int ticket);
};

}  // namespace tarvex::posix

namespace tarvex {

struct FolderHandle::Open {
    posix::Fd fd;
    int error = 0;  // the errno of a folder that could not be opened
};

// A claim is the file renamed into a claim folder beside it (claimFolder/name), or on a full disk
// to a name beside it (claimFolder empty); claimedName is empty once it is back or gone.
struct ClaimedFile::Open {
    int dirFd = -1;  // the listed folder's, not owned
    posix::Fd fd;
    std::string claimFolder;
    std::string claimedName;
    int pending = -1;        // the ticket of PendingFiles
    bool leased = false;     // a read lease is held on fd (TakeReadLease)
    struct stat claimed {};  // its mode, size and times when it was claimed
};

}  // namespace tarvex
