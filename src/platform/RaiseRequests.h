// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace tarvex {

// How a later start in the same folder asks the running program to bring its main window to
// the front: a FIFO beside the instance lock, which the running program reads and a later
// start writes one byte into; on Windows an event of this session named after the folder,
// which a later start sets after allowing the running program to take the foreground. Nothing
// is ever signalled to a process by number, so a stale name can never reach another program.
class RaiseRequests {
public:
    // Listens on the FIFO of `folder`, making it (for this user only) when it is missing.
    // When the folder cannot hold one, or the name is taken by anything but this user's FIFO
    // (on Windows: the event cannot be made), listened() is false and nothing is received.
    explicit RaiseRequests(const std::string& folder);
    ~RaiseRequests();
    RaiseRequests(const RaiseRequests&) = delete;
    RaiseRequests& operator=(const RaiseRequests&) = delete;

    bool listened() const { return handle_ != -1; }
    // What becomes ready when a request has come: a descriptor that becomes readable, on
    // Windows an event handle that becomes signalled; -1 when not listened().
    std::intptr_t handle() const { return handle_; }
    // Takes every request that has come; true when there was one.
    bool Take();

private:
    std::intptr_t handle_ = -1;
};

// Asks the program listening in `folder` to bring its main window to the front; false when
// none listens there.
bool AskToBringToFront(const std::string& folder);

// Whether a hidden start (run mode 0) that finds TARVEX running asks it too: where a display
// tells a start from the desktop apart from one of cron, yes; on Windows, whose hidden runs the
// Task Scheduler starts, never.
bool HiddenStartsAskToBringToFront();

}  // namespace tarvex
