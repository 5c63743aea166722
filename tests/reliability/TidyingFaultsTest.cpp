// SPDX-License-Identifier: GPL-3.0-or-later
// Tidying what a run that died left, when the system refuses it: each leftover that stays is one
// failure line on standard error and counts as a failed operation; the rest is tidied all the
// same.
#include <gtest/gtest.h>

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
    t.settings.MoveArchives = 1;  // only a run that claims puts claims back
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

}  // namespace
}  // namespace tarvex::test
