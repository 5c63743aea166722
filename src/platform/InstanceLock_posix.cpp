// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/FileSystem.h"
#include "platform/InstanceLock.h"
#include "platform/SystemFiles.h"

namespace tarvex {
namespace {

// An open regular file for the lock at `path`, never through a link; -1 otherwise.
int OpenLockFile(const std::string& path) {
    const int fd =
        ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A folder of this user alone: its own, no one else may write or list it.
bool OwnPrivateFolder(const std::string& folder) {
    struct stat st {};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

// The user's runtime folder ($XDG_RUNTIME_DIR, or a private folder made in the temporary
// folder); empty when there is none that only this user can write.
std::string RuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/' && OwnPrivateFolder(runtime)) return runtime;
    const char* temporary = std::getenv("TMPDIR");
    const std::string folder = std::string(temporary && *temporary == '/' ? temporary : "/tmp") +
                               "/tarvex-" + std::to_string(::geteuid());
    ::mkdir(folder.c_str(), 0700);
    return OwnPrivateFolder(folder) ? folder : std::string();
}

}  // namespace

// The lock is an flock() on the folder itself, so nothing that becomes of a name in it (a lock
// file deleted, replaced by a link or a FIFO) lets a second run in, and nothing is written.
// Where the folder cannot be locked so (a file system without flock on folders), the lock is a
// file of the user's runtime folder named after the folder's device and inode. When neither can
// be had, no lock is taken and the program runs as if alone: refusing to run would be worse than
// the rare double run.
InstanceLock::InstanceLock(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return;
        }
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            anotherRuns_ = true;
            return;
        }
    }
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
    const std::string runtime = RuntimeFolder();
    if (runtime.empty()) return;
    fd = OpenLockFile(JoinPath(runtime, "tarvex-" + std::to_string(st.st_dev) + "-" +
                                            std::to_string(st.st_ino) + ".lock"));
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        anotherRuns_ = errno == EWOULDBLOCK;
        ::close(fd);
        return;
    }
    fd_ = fd;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(static_cast<int>(fd_));
}

}  // namespace tarvex
