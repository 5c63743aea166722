// SPDX-License-Identifier: GPL-3.0-or-later
// Tidying what a run that died left, when the system refuses it: each leftover that stays is one
// failure line on standard error and counts as a failed operation; the rest is tidied all the
// same.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "support/Snapshot.h"
#include "support/Terminal.h"

namespace tarvex::test {
namespace {

TEST(TidyingFaults, ALeftoverThatCannotBeTidiedIsToldAndCounted) {
    if (!RunningAsRoot() || !PrivateMounts())
        GTEST_SKIP() << "a folder that root cannot write needs a read-only bind mount (root)";
    Terminal t;
    const std::string dead = std::to_string(EndedProcess());
    const std::string temporary = ".1ED1A3A8.TXT.tarvex-" + dead + "-1";
    const std::string claim = ".tarvex-claim-" + dead + "-2";
    t.Put(t.Mail(temporary), "half a message");
    t.Put(t.Decode(claim + "/A.ZIP"), "claimed archive");
    t.Put(t.Moved(".B.ZIP.tarvex-" + dead + "-3"), "half a copy");
    const ReadOnlyView mail(t.settings.MailPath);
    if (!mail.mounted()) GTEST_SKIP() << mail.reason();
    const ReadOnlyView decode(t.settings.DecodePath);
    if (!decode.mounted()) GTEST_SKIP() << decode.reason();

    ::testing::internal::CaptureStderr();
    t.hk.TidyLeftovers();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    const std::string why = std::strerror(EROFS);
    EXPECT_EQ(errors, "tarvex: could not tidy up mail/receive/" + temporary + ": " + why +
                          "\n"
                          "tarvex: could not tidy up 7decode/" +
                          claim + "/A.ZIP: " + why + "\n");
    EXPECT_EQ(t.hk.Actions().Failures(), 2);
    EXPECT_EQ(Describe(t.Mail(temporary)), "half a message");
    EXPECT_EQ(Describe(t.Decode(claim + "/A.ZIP")), "claimed archive");
    EXPECT_EQ(Describe(t.Decode("A.ZIP")), "<missing>");
    EXPECT_EQ(HiddenEntries(t.settings.MovedPath), Names{}) << "the writable folder is tidied";
}

TEST(TidyingFaults, AnotherUsersLeftoverThatCannotBeOpenedIsLeftAlone) {
    SKIP_WITHOUT_REAL_FAULTS();
    Terminal t;
    // 7decode and the archive folder shared by two users, writable by both. Root's run is
    // moving: its copy's temporary and, on a full disk, its claim beside the file are live
    // (held), and the other user cannot even open them to see so.
    const std::string run = std::to_string(EndedProcess());
    const std::string temporary = t.Moved(".A.ZIP.tarvex-" + run + "-1");
    const std::string claim = t.Decode(".tarvex-claim-" + run + "-2=B.ZIP");
    std::vector<int> held;
    for (const std::string* path : {&temporary, &claim}) {
        t.Put(*path, "root's " + *path);
        ASSERT_EQ(::chmod(path->c_str(), 0600), 0);
        held.push_back(::open(path->c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_EQ(::flock(held.back(), LOCK_EX), 0);
    }
    for (const std::string* folder : {&t.settings.MovedPath, &t.settings.DecodePath})
        ASSERT_EQ(::chmod(folder->c_str(), 0777), 0);
    ASSERT_EQ(::chmod(t.dir.path().c_str(), 0755), 0);

    const std::optional<bool> toldNothing = RunAsNobody([&] {
        return TidyLeftovers(t.settings.MovedPath).empty() &&
               TidyLeftovers(t.settings.DecodePath).empty();
    });
    for (const int fd : held) ::close(fd);

    ASSERT_TRUE(toldNothing.has_value()) << "could not run as user " << kNobodyId;
    EXPECT_TRUE(*toldNothing) << "what is not ours is no failure either";
    EXPECT_EQ(Describe(temporary), "root's " + temporary);
    EXPECT_EQ(Describe(claim), "root's " + claim);
    EXPECT_EQ(Describe(t.Decode("B.ZIP")), "<missing>");
}

}  // namespace
}  // namespace tarvex::test
