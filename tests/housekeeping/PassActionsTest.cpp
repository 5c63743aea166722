// SPDX-License-Identifier: GPL-3.0-or-later
// What carries out the passes' decisions: the real file operations with their failure lines,
// and the dry run that only tells them.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "HousekeepingFixture.h"
#include "housekeeping/InfoFile.h"
#include "housekeeping/PassActions.h"
#include "support/Snapshot.h"

namespace tarvex::test {
namespace {

class PassActionsTest : public HousekeepingTest {
protected:
    std::ostringstream out;
    std::ostringstream failures;
};

TEST_F(PassActionsTest, EachFailedOperationIsOneLineAndCounts) {
    FileActions actions(settings, clock, fileSystem, failures);
    hk.SetActions(actions);
    settings.MovedPath = dir / "gone";
    Put(Decode("a.zip"), "a");
    Put(Decode("b.exe"), "b");
    Pass(settings.ArchPattern, "0", &Housekeeping::ScanArchives);
    EXPECT_EQ(failures.str(),
              "tarvex: could not move 7decode/a.zip to gone: No such file or directory\n"
              "tarvex: could not move 7decode/b.exe to gone: No such file or directory\n");
    EXPECT_EQ(actions.Failures(), 2);
    EXPECT_EQ(VisibleEntries(settings.DecodePath), (Names{"a.zip", "b.exe"}));

    failures.str("");
    std::filesystem::remove_all(settings.MailPath);
    EXPECT_FALSE(hk.WriteKillerReport("NoCall"));
    EXPECT_EQ(failures.str(),
              "tarvex: could not write the message \"TARVEX Files Killer Report\" in mail/receive: "
              "No such file or directory\n");
    EXPECT_EQ(actions.Failures(), 3);
}

TEST_F(PassActionsTest, AFileThatVanishedBeforeItsDeletionIsNoFailure) {
    FileActions actions(settings, clock, fileSystem, failures);
    const FolderHandle folder(fileSystem, settings.DecodePath);
    EXPECT_FALSE(actions.DeleteOld(folder, settings.DecodePath, "gone.7pl", 100, 90));
    // An information file that the terminal took between the scan and its conversion.
    hk.SetActions(actions);
    settings.Info2Message = 1;
    Put(Decode("gone.inf"), "line\r\n");
    ScanFor(settings.InfoPattern, "0", &Housekeeping::ScanInfoFiles);
    std::filesystem::remove(Decode("gone.inf"));
    RunPass();
    EXPECT_EQ(hk.DeletedInfo, 0);
    EXPECT_EQ(failures.str(), "");
    EXPECT_EQ(actions.Failures(), 0);
}

TEST_F(PassActionsTest, AnInformationFileThatCannotBeReadIsOneFailureLine) {
    FileActions actions(settings, clock, fileSystem, failures);
    hk.SetActions(actions);
    settings.Info2Message = 1;
    Put(Decode("huge.inf"), std::string(kInfoFileMaxBytes + 1, 'x'));
    Pass(settings.InfoPattern, "0", &Housekeeping::ScanInfoFiles);
    EXPECT_EQ(failures.str(), NativeSeparators("tarvex: could not read 7decode/huge.inf: larger "
                                               "than 1048576 bytes\n"));
    EXPECT_EQ(actions.Failures(), 1);
    EXPECT_EQ(VisibleEntries(settings.DecodePath), (Names{"huge.inf"}));
}

TEST_F(PassActionsTest, ADryRunTellsEveryDecisionAndChangesNothing) {
    DryRunActions actions(settings, fileSystem, out, failures);
    hk.SetActions(actions);
    settings.Info2Message = 1;
    Put(Decode("old.7pl"), "x", 100);
    Put(Decode("new.7pl"), "x", 10);
    Put(Decode("a.zip"), "a");
    Put(Decode("i.inf"), "line\r\n");
    const auto before = DescribeTree(dir.path());
    // Not even for a moment: a dry run claims no file.
    int claims = 0;
    fileSystem.OnStep([&](FileStep step, const std::string&) {
        claims += step == FileStep::Claimed;
        return 0;
    });

    Pass(settings.InfoPattern, "0", &Housekeeping::ScanInfoFiles);
    Pass(settings.ArchPattern, "0", &Housekeeping::ScanArchives);
    Pass(settings.SplitPattern, "90", &Housekeeping::ScanUndecodedFiles);
    EXPECT_EQ(out.str(),
              NativeSeparators(
                  "convert 7decode/i.inf -> message \"Text of 7Plus Info file\" to NOCALL in "
                  "mail/receive\n"
                  "move 7decode/a.zip -> archive/a.zip\n"
                  "write message \"TARVEX Archives Mover Report\" to NOCALL in mail/receive\n"
                  "delete 7decode/old.7pl (100 days old, limit 90)\n"));
    EXPECT_EQ(failures.str(), "");
    // Counted as a real run would count them, so that the deletion report follows as it would.
    EXPECT_EQ(hk.DeletedInfo, 1);
    EXPECT_EQ(hk.DeletedUndecoded, 1);
    EXPECT_EQ(claims, 0);
    EXPECT_EQ(DescribeTree(dir.path()), before);
}

TEST_F(PassActionsTest, ADryRunLetsAFileGoOnceWhenPatternsOverlap) {
    DryRunActions actions(settings, fileSystem, out, failures);
    hk.SetActions(actions);
    settings.Info2Message = 1;
    settings.SplitPattern = "*.7*;*.inf";  // the undecoded-parts pass lists the information file
    Put(Decode("x.inf"), "line\r\n", 100);
    Put(Decode("y.7pl"), "x", 100);

    Pass(settings.InfoPattern, "0", &Housekeeping::ScanInfoFiles);
    Pass(settings.SplitPattern, "90", &Housekeeping::ScanUndecodedFiles);
    Pass(settings.SplitPattern, "90", &Housekeeping::ScanUndecodedFiles);
    // As a real run: converted (and gone) in the first pass, never deleted in a later one.
    EXPECT_EQ(out.str(),
              NativeSeparators(
                  "convert 7decode/x.inf -> message \"Text of 7Plus Info file\" to NOCALL in "
                  "mail/receive\n"
                  "delete 7decode/y.7pl (100 days old, limit 90)\n"));
    EXPECT_EQ(hk.DeletedInfo, 1);
    EXPECT_EQ(hk.DeletedUndecoded, 1);
}

// Deletions told as they are done keep the list's order and their ages, also where the pass
// would otherwise hand them to the deletion pool's threads.
TEST_F(PassActionsTest, ARunThatTellsEachFileTellsEachDeletionInListOrder) {
    FileActions actions(settings, clock, fileSystem, failures);
    actions.TellEachFileOn(&out);
    hk.SetActions(actions);
    hk.deletionPool = {4, 0};  // any list would go to the threads
    Put(Decode("d.7pl"), "x", 91);
    Put(Decode("a.7pl"), "x", 100);
    Put(Decode("c.7pl"), "x", 10);
    Put(Decode("b.7pl"), "x", 95);
    Pass(settings.SplitPattern, "90", &Housekeeping::ScanUndecodedFiles);
    EXPECT_EQ(out.str(), NativeSeparators("delete 7decode/a.7pl (100 days old, limit 90)\n"
                                          "delete 7decode/b.7pl (95 days old, limit 90)\n"
                                          "delete 7decode/d.7pl (91 days old, limit 90)\n"));
    EXPECT_EQ(failures.str(), "");
    EXPECT_EQ(hk.DeletedUndecoded, 3);
    EXPECT_EQ(VisibleEntries(settings.DecodePath), Names{"c.7pl"});
}

TEST(ShownPath, IsRelativeInsideTheTerminalDirectoryOnly) {
    Settings settings;
    settings.ProgramDir = "/home/me/tnc";
    const struct {
        const char* path;
        const char* shown;
    } cases[] = {
        {"/home/me/tnc/7decode/A.ZIP", "7decode/A.ZIP"},
        {"/home/me/tnc/Tarvex.ini", "Tarvex.ini"},
        {"/home/me/tnc", "/home/me/tnc"},
        {"/home/me/tnc2/7decode/A.ZIP", "/home/me/tnc2/7decode/A.ZIP"},
        {"/srv/archive", "/srv/archive"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownPath(settings, c.path), c.shown) << c.path;
}

}  // namespace
}  // namespace tarvex::test
