// SPDX-License-Identifier: GPL-3.0-or-later
// The passes under real limits of the process (setrlimit in a forked child): no thread more, no
// room for a thread's stack, no descriptor left. What cannot be had is a failure told with its
// reason, or work done another way; never an abort, never a folder taken for an empty one.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>

#include "support/RealFaults.h"
#include "support/Terminal.h"

namespace tarvex::test {
namespace {

// Runs `action` in a forked child: what it returned, or nothing when the child died (by an
// abort, say).
std::optional<bool> InAChild(const std::function<bool()>& action) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(action() ? 0 : 1);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

#ifndef __SANITIZE_ADDRESS__
// The bytes of address space this process has mapped.
rlim_t MappedBytes() {
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    return pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}
#endif

// What a deletion pass over 3,000 parts, 2,000 of them old, left: the surviving names, the
// count and the failure lines. `limit` is set between the scan and the pass.
struct Deletion {
    Names survivors;
    std::int64_t deleted = 0;
    std::string errors;
};

Deletion DeleteOldParts(int threads, const std::function<void()>& limit = {}) {
    Terminal t;
    for (int i = 0; i < 3000; ++i)
        t.Put(t.Decode("part" + std::to_string(i) + ".7pl"), "x", i % 3 == 0 ? 1 : 200);
    std::ostringstream errors;
    FileActions actions(t.settings, t.clock, t.fileSystem, errors);
    t.hk.SetActions(actions);
    t.hk.deletionPool = {threads, 0};
    t.ScanFor(t.settings.SplitPattern, "90", &Housekeeping::ScanUndecodedFiles);
    if (limit) limit();
    t.RunPass();
    return {VisibleEntries(t.settings.DecodePath), t.hk.DeletedUndecoded, errors.str()};
}

// A pool whose threads the system will not start does the work on the thread it has, as the
// serial walk does: the same files go, the same count, no std::system_error ends the process.
// Root is above the process limit, so that case runs as nobody.
TEST(ResourceLimits, APoolThatCannotStartThreadsWalksSerially) {
    const Deletion serial = DeleteOldParts(1);
    ASSERT_EQ(serial.deleted, 2000);
    const auto sameAsSerial = [&serial](std::function<void()> limit) {
        return [&serial, limit] {
            const Deletion pooled = DeleteOldParts(4, limit);
            if (!pooled.errors.empty()) std::cerr << pooled.errors;
            return pooled.survivors == serial.survivors && pooled.deleted == serial.deleted &&
                   pooled.errors.empty();
        };
    };
#ifdef __SANITIZE_ADDRESS__
    std::cout << "no address-space limit under AddressSanitizer, whose shadow memory it counts\n";
#else
    const auto noRoomForAStack = [] {
        // Less room than the smallest stack a thread is given, beyond what is mapped now.
        const rlimit room{MappedBytes() + (1 << 20), RLIM_INFINITY};
        ::setrlimit(RLIMIT_AS, &room);
    };
    EXPECT_EQ(InAChild(sameAsSerial(noRoomForAStack)), std::optional<bool>(true))
        << "with little address space left";
#endif

    const auto noProcessMore = [] {
        const rlimit one{1, 1};
        ::setrlimit(RLIMIT_NPROC, &one);
    };
    EXPECT_EQ(RunningAsRoot() ? RunAsNobody(sameAsSerial(noProcessMore))
                              : InAChild(sameAsSerial(noProcessMore)),
              std::optional<bool>(true))
        << "with a limit of one process";
}

// With no descriptor left, the scan cannot open its folder: that is a failed operation told
// with the system's reason, not a folder without files to be passed over in silence.
TEST(ResourceLimits, AFolderThatCannotBeOpenedIsAFailureToldWithItsReason) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizers test memory through a pipe, which the limit takes";
#endif
    const std::optional<bool> told = InAChild([] {
        Terminal t;
        t.Put(t.Decode("old.7pl"), "x", 200);
        std::ostringstream errors;
        FileActions actions(t.settings, t.clock, t.fileSystem, errors);
        t.hk.SetActions(actions);
        // The lowest free descriptor is the limit: every open now fails with EMFILE.
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        const rlimit none{static_cast<rlim_t>(lowestFree), static_cast<rlim_t>(lowestFree)};
        ::setrlimit(RLIMIT_NOFILE, &none);
        t.Pass(t.settings.SplitPattern, "90", &Housekeeping::ScanUndecodedFiles);
        const std::string expected =
            "tarvex: could not read 7decode: " + std::string(std::strerror(EMFILE)) + "\n";
        if (errors.str() != expected) std::cerr << "told: " << errors.str();
        return errors.str() == expected && actions.Failures() == 1;
    });
    EXPECT_EQ(told, std::optional<bool>(true));
}

}  // namespace
}  // namespace tarvex::test
