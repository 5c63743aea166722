// SPDX-License-Identifier: GPL-3.0-or-later
// Read leases: how a claim knows that no other program is still writing the file it took.
#include <fcntl.h>
#include <signal.h>

#include <cerrno>

#include "platform/PosixFiles.h"

namespace tarvex::posix {
namespace {

// The kernel tells a lease's break with SIGIO (F_SETSIG), whose default would end the process.
// The lease is given up at once, so that the program opening the file waits for nothing; the
// claim sees it gone at its next check (LeaseHeld) and goes back. A SIGIO that some process sent
// (si_code not positive) names no lease and changes nothing.
void GiveUpBrokenLease(int, siginfo_t* info, void*) {
    const int saved = errno;
    if (info != nullptr && info->si_code > 0) ::fcntl(info->si_fd, F_SETLEASE, F_UNLCK);
    errno = saved;
}

// Every time, not once: whatever took SIGIO since is no handler of leases.
bool HandleLeaseBreaks() {
    struct sigaction current {};
    if (::sigaction(SIGIO, nullptr, &current) != 0) return false;
    if ((current.sa_flags & SA_SIGINFO) != 0 && current.sa_sigaction == GiveUpBrokenLease)
        return true;
    struct sigaction handler {};
    handler.sa_sigaction = GiveUpBrokenLease;
    handler.sa_flags = SA_SIGINFO | SA_RESTART;
    ::sigemptyset(&handler.sa_mask);
    return ::sigaction(SIGIO, &handler, nullptr) == 0;
}

}  // namespace

Lease TakeReadLease(int fd) {
    if (!HandleLeaseBreaks() || ::fcntl(fd, F_SETSIG, SIGIO) != 0) return Lease::Unavailable;
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) return Lease::Held;
    // EAGAIN: open for writing somewhere. Anything else (EACCES for a file of another user
    // without CAP_LEASE, EINVAL where the file system or the system has no leases) tells nothing.
    return errno == EAGAIN ? Lease::InUse : Lease::Unavailable;
}

bool LeaseHeld(int fd) {
    return ::fcntl(fd, F_GETLEASE) == F_RDLCK;
}

}  // namespace tarvex::posix
