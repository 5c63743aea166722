// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tarvex {

// The hidden files this process has under way: temporaries that are not yet whole and claims
// that are not yet finished. When a signal ends the process (SIGTERM, SIGINT, SIGHUP, and the
// others whose default is to end it: SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF), the handler
// removes each temporary and puts each claim back under its name, and the process then ends by
// the signal as it would have. The handlers are installed with the first entry, only where the
// signal is not handled already. Entries hold the folder's descriptor, which must stay open
// until they are forgotten.
class PendingWork {
public:
    // Called once at the program's start: a write to a closed pipe (a closed standard error)
    // or past the file-size limit fails as an ordinary write (EPIPE, EFBIG) instead of ending
    // the process by SIGPIPE or SIGXFSZ in the middle of its work. Windows has neither signal.
    static void IgnoreSignalsOfFailedWrites();

    // Both return a ticket for Forget, or -1 when every place is taken (the entry is then
    // left to the next run's tidying).
    static int AddTemporary(int dirFd, const char* name);
    static int AddClaim(int dirFd, const char* claimedName, const char* name,
                        const char* claimFolder);
    static void Forget(int ticket);
};

}  // namespace tarvex
