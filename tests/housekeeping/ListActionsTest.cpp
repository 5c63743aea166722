// The file list's double-click (DeleteListedFile) and right-button release (ViewInfoFile).
#include <gtest/gtest.h>

#include "HousekeepingFixture.h"
#include "housekeeping/TextUtil.h"

namespace tarvex::test {
namespace {

using DoubleClick = HousekeepingTest;
using RightButton = HousekeepingTest;

TEST_F(DoubleClick, OnAnOldPartDeletesItInTheOldFolderNeverItsNamesake) {
    Put(InOld("a.7pl"), 0, "old");
    Put(InDecode("a.7pl"), 0, "undecoded");
    hk.ScanOldFiles();
    hk.DeleteListedFile();
    EXPECT_FALSE(PathExists(InOld("a.7pl")));
    EXPECT_EQ(ReadFile(InDecode("a.7pl")), "undecoded");
    EXPECT_EQ(hk.VSElastic2.Text(), "We have 0 Decoded 7plus Files in Old7plus dir.");
    EXPECT_EQ(hk.LastIndex, 0);  // kept from the scan
}

TEST_F(DoubleClick, OnAnUndecodedPartDeletesTheSelectedOneAndRecounts) {
    Put(InDecode("a.7pl"));
    Put(InDecode("b.7pl"));
    hk.ScanUndecodedFiles();
    hk.SSFile1.Select(1);
    hk.DeleteListedFile();
    EXPECT_TRUE(PathExists(InDecode("a.7pl")));
    EXPECT_FALSE(PathExists(InDecode("b.7pl")));
    EXPECT_EQ(hk.SSFile1.Entries(), std::vector<std::string>{"a.7pl"});
    EXPECT_EQ(hk.SSFile1.SelectedIndex(), -1);
    EXPECT_EQ(hk.VSElastic2.Text(), "We have 1 Undecoded 7plus Files in 7decode dir.");
    EXPECT_EQ(hk.LastIndex, 1);
}

TEST_F(DoubleClick, TellsTheUndecodedFolderByItsNameInAnyCase) {
    // A list folder that differs from DecodePath only in letter case is the 7decode folder.
    const std::string upperFolder = JoinPath(settings.ProgramDir, "7DECODE");
    Put(JoinPath(upperFolder, "a.7pl"));
    Put(InDecode("a.7pl"));
    Put(InOld("a.7pl"));
    hk.SSFile1.Show(upperFolder, settings.SplitPattern);
    hk.SSFile1.Select(0);
    hk.DeleteListedFile();
    EXPECT_FALSE(PathExists(InDecode("a.7pl")));
    EXPECT_TRUE(PathExists(InOld("a.7pl")));
    EXPECT_EQ(hk.VSElastic2.Text(), "We have 1 Undecoded 7plus Files in 7decode dir.");
}

TEST_F(DoubleClick, OnTheLastInformationFileLeavesACountOfNought) {
    Put(InDecode("a.inf"));
    hk.ScanInfoFiles();
    hk.DeleteListedFile();
    EXPECT_FALSE(PathExists(InDecode("a.inf")));
    EXPECT_EQ(hk.VSElastic2.Text(), "We have 0 Info of 7plus Files in 7decode dir.");
}

TEST_F(DoubleClick, OnAnArchiveMovesItIntoTheArchiveFolder) {
    Put(InDecode("a.zip"), 0, "rebuilt");
    Put(InMoved("a.zip"), 0, "older copy");
    hk.ScanArchives();
    hk.DeleteListedFile();
    EXPECT_FALSE(PathExists(InDecode("a.zip")));
    EXPECT_EQ(ReadFile(InMoved("a.zip")), "rebuilt");
    EXPECT_EQ(FolderEntries(settings.MovedPath), std::vector<std::string>{"a.zip"});
    EXPECT_EQ(hk.VSElastic2.Text(), "We have 0 Rebuilt Archives in 7decode dir.");
    EXPECT_TRUE(windows.messages.empty());
}

TEST_F(DoubleClick, ThatCannotMoveAnArchiveLeavesItAndSaysWhy) {
    ::rmdir(settings.MovedPath.c_str());
    Put(InDecode("a.zip"), 0, "rebuilt");
    hk.ScanArchives();
    hk.DeleteListedFile();
    EXPECT_EQ(ReadFile(InDecode("a.zip")), "rebuilt");
    EXPECT_FALSE(FolderExists(settings.MovedPath));
    ASSERT_EQ(windows.messages.size(), 1u);
    EXPECT_NE(windows.messages[0].find(InDecode("a.zip")), std::string::npos)
        << windows.messages[0];
    EXPECT_NE(windows.messages[0].find("No such file or directory"), std::string::npos)
        << windows.messages[0];
    EXPECT_EQ(hk.VSElastic2.Text(), "We have 1 Rebuilt Archives in 7decode dir.");
}

TEST_F(DoubleClick, ThatCannotDeleteLeavesTheEntryAndSaysWhy) {
    Put(InDecode("a.7pl"));
    hk.ScanUndecodedFiles();
    // Between the listing and the double-click the name came to stand for a folder.
    ::unlink(InDecode("a.7pl").c_str());
    MakeFolder(InDecode("a.7pl"));
    hk.DeleteListedFile();
    EXPECT_TRUE(FolderExists(InDecode("a.7pl")));
    ASSERT_EQ(windows.messages.size(), 1u);
    EXPECT_NE(windows.messages[0].find(InDecode("a.7pl")), std::string::npos)
        << windows.messages[0];
    EXPECT_NE(windows.messages[0].find("Is a directory"), std::string::npos) << windows.messages[0];
}

TEST_F(DoubleClick, WithNothingSelectedDoesNothing) {
    Put(InDecode("a.7pl"));
    hk.ScanUndecodedFiles();
    hk.SSFile1.Select(-1);
    hk.VSElastic2.SetText("before");
    hk.DeleteListedFile();
    EXPECT_TRUE(PathExists(InDecode("a.7pl")));
    EXPECT_EQ(hk.VSElastic2.Text(), "before");
    EXPECT_TRUE(windows.messages.empty());
}

// When settings patterns are equal, the action goes by SplitPattern, ArchPattern,
// InfoPattern and the status line by InfoPattern, ArchPattern, SplitPattern.
struct EqualPatterns {
    const char* title;
    const char* split;
    const char* arch;
    const char* info;
    const char* listPattern;  // the one the equal settings share
    bool listOldFolder;       // else the 7decode folder
    const char* fileName;
    const char* removedFrom;  // "decode" or "old"
    bool moved;
    const char* status;
};

TEST_F(DoubleClick, WithEqualPatternsChoosesByTheFirstMatch) {
    const EqualPatterns cases[] = {
        {"split = arch", "*.zip", "*.zip", "*.inf", "*.zip", false, "a.zip", "decode", false,
         "We have 0 Rebuilt Archives in 7decode dir."},
        {"arch = info", "*.7*", "*.inf", "*.inf", "*.inf", false, "a.inf", "decode", true,
         "We have 0 Info of 7plus Files in 7decode dir."},
        // SplitPattern acts on the listed 7plusold folder; InfoPattern would act on 7decode.
        {"split = info", "*.inf", "*.zip", "*.inf", "*.inf", true, "a.inf", "old", false,
         "We have 0 Info of 7plus Files in 7decode dir."},
        {"all three", "*.x", "*.x", "*.x", "*.x", true, "a.x", "old", false,
         "We have 0 Info of 7plus Files in 7decode dir."},
    };
    for (const EqualPatterns& c : cases) {
        SCOPED_TRACE(c.title);
        settings.SplitPattern = c.split;
        settings.ArchPattern = c.arch;
        settings.InfoPattern = c.info;
        Put(InDecode(c.fileName));
        Put(InOld(c.fileName));
        hk.SSFile1.Show(c.listOldFolder ? settings.OldPath : settings.DecodePath, c.listPattern);
        hk.SSFile1.Select(0);
        hk.DeleteListedFile();
        const bool fromOld = std::string(c.removedFrom) == "old";
        EXPECT_EQ(PathExists(InDecode(c.fileName)), fromOld);
        EXPECT_EQ(PathExists(InOld(c.fileName)), !fromOld);
        EXPECT_EQ(PathExists(InMoved(c.fileName)), c.moved);
        EXPECT_EQ(hk.VSElastic2.Text(), c.status);
        for (const std::string& path :
             {InDecode(c.fileName), InOld(c.fileName), InMoved(c.fileName)})
            ::unlink(path.c_str());
    }
}

TEST_F(RightButton, OverInformationFilesShowsTheSelectedOneWhole) {
    Put(InDecode("a.inf"), 0, "first\r\n");
    Put(InDecode("b.inf"), 0, std::string("second\r\n\xE4\x00\r\n", 11));
    hk.ScanInfoFiles();
    hk.ViewInfoFile(2);
    EXPECT_EQ(viewer.text, "first\r\n");
    EXPECT_EQ(viewer.shows, 1);

    hk.SSFile1.Select(1);
    hk.ViewInfoFile(2);
    EXPECT_EQ(viewer.text, std::string("second\r\n\xE4\x00\r\n", 11));
    EXPECT_EQ(viewer.shows, 2);
    // Viewing neither converts nor deletes.
    EXPECT_TRUE(PathExists(InDecode("a.inf")));
    EXPECT_TRUE(MailFiles().empty());
}

TEST_F(RightButton, OnlyTheRightButtonOverInformationFilesActs) {
    Put(InDecode("a.inf"));
    Put(InDecode("a.zip"));
    Put(InDecode("a.7pl"));
    hk.ScanInfoFiles();
    hk.ViewInfoFile(1);
    hk.ViewInfoFile(4);
    for (void (Housekeeping::*scan)() :
         {&Housekeeping::ScanArchives, &Housekeeping::ScanUndecodedFiles}) {
        (hk.*scan)();
        hk.ViewInfoFile(2);
    }
    EXPECT_EQ(viewer.shows, 0);
    EXPECT_EQ(viewer.replacements, 0);
}

TEST_F(RightButton, OnAFileThatIsGoneKeepsTheOldTextAndStillShows) {
    Put(InDecode("a.inf"), 0, "text");
    hk.ScanInfoFiles();
    ::unlink(InDecode("a.inf").c_str());
    hk.ViewInfoFile(2);
    EXPECT_EQ(viewer.text, "<before>");
    EXPECT_EQ(viewer.shows, 1);

    hk.SSFile1.Select(-1);
    hk.ViewInfoFile(2);
    EXPECT_EQ(viewer.text, "<before>");
    EXPECT_EQ(viewer.shows, 2);
}

TEST_F(RightButton, ShowsNoMoreThanTheViewerTakes) {
    const std::string big(1024 * 1024 + 10, 'x');
    Put(InDecode("big.inf"), 0, big);
    hk.ScanInfoFiles();
    hk.ViewInfoFile(2);
    EXPECT_EQ(viewer.text, big.substr(0, 1024 * 1024));
}

}  // namespace
}  // namespace tarvex::test
