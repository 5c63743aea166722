// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal's folders on a FAT card (an SD card, a USB stick), here through FUSE: no rename
// that refuses to replace, no second link, no permission bits. Messages, moves and conversions
// work there as on any disk, and a claim goes back under its name, never over a file that took
// the name meanwhile.
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>

#include "platform/FileSystem.h"
#include "support/Snapshot.h"
#include "support/Terminal.h"

namespace tarvex::test {
namespace {

class FatCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_REAL_FAULTS();
        card.emplace(t.dir / "card");
        SKIP_UNLESS_MOUNTED(*card);
        SetUpTerminal(t.settings, card->folder(), card->folder() + "/archive");
        t.settings.Info2Message = 1;
    }

    void ExpectNoLeftovers() const {
        for (const std::string* folder :
             {&t.settings.DecodePath, &t.settings.MailPath, &t.settings.MovedPath})
            EXPECT_EQ(HiddenEntries(*folder), Names{}) << *folder;
    }

    Terminal t;
    std::optional<FatCard> card;  // unmounted before the terminal's folder goes
};

TEST_F(FatCardTest, MessagesMovesAndConversionsWorkThere) {
    const std::string archive(70000, 'z');
    t.Put(t.Decode("A.ZIP"), archive);
    t.Put(t.Decode("b.inf"), "about b\r\n");

    t.Pass(t.settings.ArchPattern, "0", &Housekeeping::ScanArchives);
    t.Pass(t.settings.InfoPattern, "0", &Housekeeping::ScanInfoFiles);

    EXPECT_EQ(t.fileActions.Failures(), 0);
    EXPECT_EQ(Describe(t.Moved("A.ZIP")), archive);
    EXPECT_FALSE(PathExists(t.Decode("A.ZIP")));
    EXPECT_FALSE(PathExists(t.Decode("b.inf")));
    EXPECT_EQ(t.hk.DeletedInfo, 1);
    ASSERT_EQ(t.MailFiles().size(), 2u);  // the mover report and b.inf's message
    bool converted = false;
    for (const std::string& name : t.MailFiles()) {
        const std::string text = ReadFile(t.Mail(name));
        EXPECT_TRUE(IsWholeMessage(text, "TARVEX Archives Mover Report") ||
                    IsWholeMessage(text, "Text of 7Plus Info file"))
            << text;
        converted |= text.find("about b\r\n") != std::string::npos;
    }
    EXPECT_TRUE(converted);
    ExpectNoLeftovers();
}

TEST_F(FatCardTest, AClaimGoesBackUnderItsNameButNeverOverANewFile) {
    t.Put(t.Decode("b.inf"), "about b\r\n");
    t.Put(t.Decode("c.inf"), "about c\r\n");
    // b's message fails: b goes back. While c is claimed, the terminal puts a new c.inf under
    // its name, and c's message fails: the claimed c waits hidden for a later run.
    t.fileSystem.OnStep([&](FileStep step, const std::string& path) {
        if (step == FileStep::Claimed && path == t.Decode("c.inf"))
            WriteFile(t.Decode("c.inf"), "new c\r\n");
        return step == FileStep::Written ? EIO : 0;
    });
    t.Pass(t.settings.InfoPattern, "0", &Housekeeping::ScanInfoFiles);
    t.fileSystem.OnStep(nullptr);

    EXPECT_EQ(t.hk.DeletedInfo, 0);
    EXPECT_EQ(t.MailFiles(), Names{});
    EXPECT_EQ(Describe(t.Decode("b.inf")), "about b\r\n");
    EXPECT_EQ(Describe(t.Decode("c.inf")), "new c\r\n");
    ASSERT_EQ(HiddenEntries(t.settings.DecodePath).size(), 1u);

    // Once the name is free again, the next run's tidying puts the claimed c back.
    ASSERT_EQ(::unlink(t.Decode("c.inf").c_str()), 0);
    for (const FileStatus& failure : TidyLeftovers(t.settings.DecodePath))
        ADD_FAILURE() << failure.ToString();
    EXPECT_EQ(Describe(t.Decode("c.inf")), "about c\r\n");
    ExpectNoLeftovers();
}

}  // namespace
}  // namespace tarvex::test
