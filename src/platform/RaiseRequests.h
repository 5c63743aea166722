// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace tarvex {

// How a later start in the same folder asks the running program to bring its main window to
// the front: a FIFO beside the instance lock, which the running program reads and a later
// start writes one byte into. Nothing is ever signalled to a process by number, so a stale
// file can never reach another program.
class RaiseRequests {
public:
    // Listens on the FIFO of `folder`, making it (for this user only) when it is missing.
    // When the folder cannot hold one, or the name is taken by anything but this user's FIFO,
    // listened() is false and nothing is received.
    explicit RaiseRequests(const std::string& folder);
    ~RaiseRequests();
    RaiseRequests(const RaiseRequests&) = delete;
    RaiseRequests& operator=(const RaiseRequests&) = delete;

    bool listened() const { return fd_ >= 0; }
    // The handle that becomes readable when a request has come; -1 when not listened().
    int handle() const { return fd_; }
    // Takes every request that has come; true when there was one.
    bool Take();

private:
    int fd_ = -1;
};

// Asks the program listening in `folder` to bring its main window to the front; false when
// none listens there.
bool AskToBringToFront(const std::string& folder);

}  // namespace tarvex
