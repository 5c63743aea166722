// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/RaiseRequests.h"
#include "support/TempDir.h"

namespace tarvex::test {
namespace {

// Checks how a request to come to the front travels through a FIFO in a folder, from
// AskToBringToFront to a listening RaiseRequests object. Asking succeeds only while a listener
// exists, and Take then reports and clears what has arrived. The helper polls with a zero timeout,
// so it tells the present state of the handle without waiting.
bool Readable(std::intptr_t handle) {
    const int fd = static_cast<int>(handle);
    pollfd watched{fd, POLLIN, 0};
    return ::poll(&watched, 1, 0) == 1 && (watched.revents & POLLIN) != 0;
}

TEST(RaiseRequests, ARequestReachesTheListenerOnceAndOnlyWhileItListens) {
    TempDir dir;
    EXPECT_FALSE(AskToBringToFront(dir.path())) << "nobody listens yet";
    EXPECT_TRUE(FolderEntries(dir.path()).empty()) << "asking makes nothing";
    {
        RaiseRequests requests(dir.path());
        ASSERT_TRUE(requests.listened());
        EXPECT_FALSE(Readable(requests.handle()));
        EXPECT_FALSE(requests.Take());

        EXPECT_TRUE(AskToBringToFront(dir.path()));
        // The second request arrives before the first is taken. One Take must clear both, so the
        // next one returns false.
        EXPECT_TRUE(AskToBringToFront(dir.path()));
        EXPECT_TRUE(Readable(requests.handle()));
        EXPECT_TRUE(requests.Take()) << "two requests taken at once";
        // Once the asker has closed its end, nothing stays readable.
        EXPECT_FALSE(Readable(requests.handle()));
        EXPECT_FALSE(requests.Take());
    }
    // The FIFO stays behind, with no reader: a later start reaches nobody.
    EXPECT_FALSE(AskToBringToFront(dir.path()));
    // The FIFO left by the first listener must not stop a new one from listening.
    RaiseRequests again(dir.path());
    EXPECT_TRUE(again.listened());
}

TEST(RaiseRequests, ANameTakenByAnythingButAFifoIsLeftAlone) {
    TempDir dir;
    WriteFile(dir / ".tarvex.raise", "mine");
    RaiseRequests onFile(dir.path());
    EXPECT_FALSE(onFile.listened());
    EXPECT_FALSE(AskToBringToFront(dir.path()));
    EXPECT_EQ(ReadFile(dir / ".tarvex.raise"), "mine");

    // A link is never followed, not even to a FIFO.
    TempDir other;
    // A real FIFO as the target, so listening can only fail because of the link.
    ASSERT_EQ(::mkfifo((other / "fifo").c_str(), 0600), 0);
    TempDir linked;
    ASSERT_EQ(::symlink((other / "fifo").c_str(), (linked / ".tarvex.raise").c_str()), 0);
    RaiseRequests onLink(linked.path());
    EXPECT_FALSE(onLink.listened());
}

}  // namespace
}  // namespace tarvex::test
