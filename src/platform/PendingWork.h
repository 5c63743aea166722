// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tarvex {

// The hidden files this process has under way: temporaries that are not yet whole and claims
// that are not yet finished. When SIGTERM, SIGINT or SIGHUP ends the process, the handler
// removes each temporary and puts each claim back under its name, and the process then ends by
// the signal as it would have. The handlers are installed with the first entry, only where the
// signal is not handled already. Entries hold the folder's descriptor, which must stay open
// until they are forgotten.
class PendingWork {
public:
    // Both return a ticket for Forget, or -1 when every place is taken (the entry is then
    // left to the next run's tidying).
    static int AddTemporary(int dirFd, const char* name);
    static int AddClaim(int dirFd, const char* claimedName, const char* name,
                        const char* claimFolder);
    static void Forget(int ticket);
};

}  // namespace tarvex
