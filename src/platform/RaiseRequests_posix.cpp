// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileSystem.h"
#include "platform/ProgramLocation.h"
#include "platform/RaiseRequests.h"
#include "platform/SystemFiles.h"

namespace tarvex {
namespace {

std::string FifoPath(const std::string& folder) {
    return JoinPath(folder, ".tarvex.raise");
}

// Opens the FIFO without following a link; -1 unless it is a FIFO of this user.
int OpenOwnFifo(const std::string& path, int mode) {
    const int fd = ::open(path.c_str(), mode | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

RaiseRequests::RaiseRequests(const std::string& folder) {
    const std::string path = FifoPath(folder);
    if (::mkfifo(path.c_str(), 0600) != 0 && errno != EEXIST) return;
    // Opened for writing as well, so that the FIFO always has a writer: a reader alone would
    // see the end of the file, readable for ever, each time a writer closes it.
    handle_ = OpenOwnFifo(path, O_RDWR);
}

RaiseRequests::~RaiseRequests() {
    if (listened()) ::close(static_cast<int>(handle_));
}

bool RaiseRequests::Take() {
    if (!listened()) return false;
    bool taken = false;
    char bytes[64];
    for (;;) {
        const ssize_t got = ::read(static_cast<int>(handle_), bytes, sizeof bytes);
        if (got > 0) {
            taken = true;
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            return taken;  // EAGAIN: nothing more has come
        }
    }
}

bool HiddenStartsAskToBringToFront() {
    return DisplayAvailable();
}

bool AskToBringToFront(const std::string& folder) {
    // Opening for writing fails at once (ENXIO) when nobody reads: no program listens.
    const int fd = OpenOwnFifo(FifoPath(folder), O_WRONLY);
    if (fd < 0) return false;
    const char request = 'r';
    const bool sent = ::write(fd, &request, 1) == 1;
    ::close(fd);
    return sent;
}

}  // namespace tarvex
