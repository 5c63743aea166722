// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileSystem.h"

namespace tarvex {

// The lock is an flock() on a hidden file of the folder. The file is opened without
// following a link and must be a regular file, so the lock cannot be pointed at another file;
// it is never written. When the folder cannot hold the file, no lock is taken and the program
// runs as if alone: refusing to run would be worse than the rare double run.
InstanceLock::InstanceLock(const std::string& folder) {
    const std::string path = JoinPath(folder, ".tarvex.lock");
    const int fd =
        ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return;
    }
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
