// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "platform/PendingWork.h"
#include "platform/PosixFiles.h"

namespace tarvex {
namespace {

// Fixed places, so that the handler needs no allocation and no lock: a place is filled before
// it is marked used, and marked unused before it is reused.
struct Entry {
    // Set last by Add and cleared first by Forget, so Undo passes over a place that is still being
    // filled.
    std::atomic<bool> used{false};
    int dirFd = -1;
    char name[NAME_MAX + 1] = {};
    char claimedName[2 * NAME_MAX + 2] = {};  // claim folder / name; empty for a temporary
    char claimFolder[NAME_MAX + 1] = {};
};
constexpr int kPlaces = 8;
Entry places[kPlaces];
// Reserves a place while its fields are still being written, which used cannot show.
std::atomic<bool> takenPlace[kPlaces];

// Runs as the signal handler. The raised signal is blocked while this runs, so it stays pending
// and ends the process by its default action once the handler returns.
void Undo(int signal) {
    for (Entry& entry : places) {
        if (!entry.used.load()) continue;
        if (entry.claimedName[0] == '\0') {
            ::unlinkat(entry.dirFd, entry.name, 0);
        } else {
            ::renameat2(entry.dirFd, entry.claimedName, entry.dirFd, entry.name, RENAME_NOREPLACE);
            ::unlinkat(entry.dirFd, entry.claimFolder, AT_REMOVEDIR);
        }
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Calls `visit` with each signal that ends a process by default and may come from outside,
// from a limit or from a person: a kill, Ctrl-C or Ctrl-\ at a terminal, a CPU-time limit (SIGXCPU,
// sent before the hard limit's SIGKILL), a lost terminal, a timer, a power failure, the real-time
// signals. Left out are the faults of the process itself (SIGSEGV, SIGBUS, SIGILL, SIGFPE,
// SIGTRAP, SIGSYS, SIGABRT), after which no code of it can be trusted (what they leave goes back
// at the next run), SIGPIPE and SIGXFSZ, which are ignored, and SIGIO, which the kernel sends
// to tell of a file's lease being broken, so that its handling belongs to the lease's holder.
template <typename Visit>
void ForEachEndingSignal(Visit visit) {
    for (const int signal : {SIGTERM, SIGINT, SIGQUIT, SIGHUP, SIGXCPU, SIGALRM, SIGUSR1, SIGUSR2,
                             SIGVTALRM, SIGPROF, SIGPWR, SIGSTKFLT})
        visit(signal);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) visit(signal);
}

void InstallOnce() {
    static const bool installed = [] {
        struct sigaction undo {};
        undo.sa_handler = Undo;
        ::sigemptyset(&undo.sa_mask);
        ForEachEndingSignal([&](int signal) { ::sigaddset(&undo.sa_mask, signal); });
        ForEachEndingSignal([&](int signal) {
            struct sigaction current {};
            if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
                ::sigaction(signal, &undo, nullptr);
        });
        return true;
    }();
    (void)installed;
}

bool Copy(char* to, std::size_t room, const char* from) {
    // Equal length is refused too, since the final null needs a byte: an array of 256 holds at
    // most 255 characters.
    if (std::strlen(from) >= room) return false;
    std::strcpy(to, from);
    return true;
}

int Add(int dirFd, const char* name, const char* claimedName, const char* claimFolder) {
    InstallOnce();
    for (int i = 0; i < kPlaces; ++i) {
        // exchange returns the old value, so of two threads that try the same place only one gets
        // false and keeps it.
        if (takenPlace[i].exchange(true)) continue;
        Entry& entry = places[i];
        entry.dirFd = dirFd;
        if (!Copy(entry.name, sizeof entry.name, name) ||
            !Copy(entry.claimedName, sizeof entry.claimedName, claimedName) ||
            !Copy(entry.claimFolder, sizeof entry.claimFolder, claimFolder)) {
            takenPlace[i] = false;
            return -1;
        }
        entry.used = true;
        return i;
    }
    return -1;
}

}  // namespace

void PendingWork::IgnoreSignalsOfFailedWrites() {
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGXFSZ, SIG_IGN);
}

int posix::PendingFiles::AddTemporary(int dirFd, const char* name) {
    return Add(dirFd, name, "", "");
}

int posix::PendingFiles::AddClaim(int dirFd, const char* claimedName, const char* name,
                                  const char* claimFolder) {
    return Add(dirFd, name, claimedName, claimFolder);
}

void posix::PendingFiles::Forget(int ticket) {
    if (ticket < 0 || ticket >= kPlaces) return;
    places[ticket].used = false;
    takenPlace[ticket] = false;
}

}  // namespace tarvex
