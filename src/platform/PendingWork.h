// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tarvex {

// What the process does about signals that would end it in the middle of its work. The files a
// signal would leave half done are put right by the registry of the POSIX file operations
// (posix::PendingFiles); Windows ends a program from outside where none of its code runs.
class PendingWork {
public:
    // Called once at the program's start: a write to a closed pipe (a closed standard error)
    // or past the file-size limit fails as an ordinary write (EPIPE, EFBIG) instead of ending
    // the process by SIGPIPE or SIGXFSZ in the middle of its work. Windows has neither signal.
    static void IgnoreSignalsOfFailedWrites();
};

}  // namespace tarvex
