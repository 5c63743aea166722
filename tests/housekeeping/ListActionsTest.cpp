// SPDX-License-Identifier: GPL-3.0-or-later
// The file list's double-click (DeleteListedFile) and right-button release (ViewInfoFile).
#include <gtest/gtest.h>

#include "HousekeepingFixture.h"
#include "platform/Ascii.h"

namespace tarvex::test {
namespace {

using DoubleClick = HousekeepingTest;
using RightButton = HousekeepingTest;

// Both folders hold an a.7pl, with different contents, so the test can tell which copy went. After
// ScanOldFiles the path must be built from the folder the list shows, not from DecodePath. The
// status text written after the deletion says "Old7plus dir", while the scan's own text says
// "7plusOld dir"; the two wordings are compared separately and must not be merged.
TEST_F(DoubleClick, OnAnOldPartDeletesItInTheOldFolderNeverItsNamesake) {
    Put(Old("a.7pl"), "old", 0);
    Put(Decode("a.7pl"), "undecoded", 0);
    hk.ScanOldFiles();
    hk.DeleteListedFile();
    EXPECT_FALSE(PathExists(Old("a.7pl")));
    EXPECT_EQ(ReadFile(Decode("a.7pl")), "undecoded");
    EXPECT_EQ(hk.VSElastic2.Text(), "We have 0 Decoded 7plus Files in Old7plus dir.");
    EXPECT_EQ(hk.LastIndex, 0);  // kept from the scan
}

TEST_F(DoubleClick, OnAnUndecodedPartDeletesTheSelectedOneAndRecounts) {
    Put(Decode("a.7pl"));
    Put(Decode("b.7pl"));
    hk.ScanUndecodedFiles();
    // The scan has already selected entry 0, so moving to entry 1 shows that the deletion follows
    // the selection and not simply the first entry.
    hk.SSFile1.Select(1);
    hk.DeleteListedFile();
    EXPECT_TRUE(PathExists(Decode("a.7pl")));
    EXPECT_FALSE(PathExists(Decode("b.7pl")));
    EXPECT_EQ(hk.SSFile1.Entries(), std::vector<std::string>{"a.7pl"});
    // The list is read again after the deletion and comes back with no selection, so a second
    // double-click at once would do nothing.
    EXPECT_EQ(hk.SSFile1.SelectedIndex(), -1);
    EXPECT_EQ(hk.VSElastic2.Text(), "We have 1 Undecoded 7plus Files in 7decode dir.");
    // LastIndex is still the scan's value, 2 entries - 1 = 1, although the one entry left has
    // index 0. Code that uses LastIndex after a double-click cannot take it as the end of the
    // list.
    EXPECT_EQ(hk.LastIndex, 1);
}

TEST_F(DoubleClick, TellsTheUndecodedFolderByItsNameInAnyCase) {
    // A list folder that differs from DecodePath only in letter case is the 7decode folder.
    const std::string upperFolder = JoinPath(settings.ProgramDir, "7DECODE");
    // This entry only gives the list something to select. The file that goes is the namesake under
    // DecodePath, so once the folder is recognised the path is built from the setting and not from
    // the list's spelling of it.
    Put(JoinPath(upperFolder, "a.7pl"));
    Put(Decode("a.7pl"));
    Put(Old("a.7pl"));
    hk.SSFile1.Show(upperFolder, settings.SplitPattern);
    hk.SSFile1.Select(0);
    hk.DeleteListedFile();
    EXPECT_FALSE(PathExists(Decode("a.7pl")));
    EXPECT_TRUE(PathExists(Old("a.7pl")));
    EXPECT_EQ(hk.VSElastic2.Text(), "We have 1 Undecoded 7plus Files in 7decode dir.");
}

// A recount after an action has no special wording for zero: it says "We have 0 Info of 7plus
// Files", where a scan of the same empty folder says "No Info Files in 7decode dir."
TEST_F(DoubleClick, OnTheLastInformationFileLeavesACountOfNought) {
    Put(Decode("a.inf"));
    hk.ScanInfoFiles();
    hk.DeleteListedFile();
    EXPECT_FALSE(PathExists(Decode("a.inf")));
    EXPECT_EQ(hk.VSElastic2.Text(), "We have 0 Info of 7plus Files in 7decode dir.");
}

TEST_F(DoubleClick, OnAnArchiveMovesItIntoTheArchiveFolder) {
    Put(Decode("a.zip"), "rebuilt", 0);
    // The archive folder already holds an a.zip, so the move has to replace it. The checks below
    // want the new content and exactly one entry, which rules out a second copy under another name
    // or a leftover temporary file.
    Put(Moved("a.zip"), "older copy", 0);
    hk.ScanArchives();
    hk.DeleteListedFile();
    EXPECT_FALSE(PathExists(Decode("a.zip")));
    EXPECT_EQ(ReadFile(Moved("a.zip")), "rebuilt");
    EXPECT_EQ(FolderEntries(settings.MovedPath), std::vector<std::string>{"a.zip"});
    EXPECT_EQ(hk.VSElastic2.Text(), "We have 0 Rebuilt Archives in 7decode dir.");
    EXPECT_TRUE(windows.messages.empty());
}

TEST_F(DoubleClick, WithNothingSelectedDoesNothing) {
    Put(Decode("a.7pl"));
    hk.ScanUndecodedFiles();
    hk.SSFile1.Select(-1);
    // The scan has just written its count here. Replacing it with a marker makes even a recount
    // that arrives at the same number visible.
    hk.VSElastic2.SetText("before");
    hk.DeleteListedFile();
    EXPECT_TRUE(PathExists(Decode("a.7pl")));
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
    // The loop puts the file into both folders, so this names the copy that must go, and the other
    // one must stay.
    const char* removedFrom;  // "decode" or "old"
    // True only where ArchPattern decides the action; the file must then turn up in MovedPath
    // instead of just vanishing.
    bool moved;
    const char* status;
};

TEST_F(DoubleClick, WithEqualPatternsChoosesByTheFirstMatch) {
    // Take the first case: "*.zip" is both SplitPattern and ArchPattern. The action meets
    // SplitPattern first and deletes a.zip without moving it; the status line meets ArchPattern
    // before SplitPattern and so speaks of Rebuilt Archives. Changing either order breaks at least
    // one row.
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
        Put(Decode(c.fileName));
        Put(Old(c.fileName));
        hk.SSFile1.Show(c.listOldFolder ? settings.OldPath : settings.DecodePath, c.listPattern);
        hk.SSFile1.Select(0);
        hk.DeleteListedFile();
        const bool fromOld = std::string(c.removedFrom) == "old";
        EXPECT_EQ(PathExists(Decode(c.fileName)), fromOld);
        EXPECT_EQ(PathExists(Old(c.fileName)), !fromOld);
        EXPECT_EQ(PathExists(Moved(c.fileName)), c.moved);
        EXPECT_EQ(hk.VSElastic2.Text(), c.status);
        // The cases share one fixture, so each removes what it may have left in the three folders.
        // At least one of these paths no longer exists, and the result of unlink is ignored for
        // that reason.
        for (const std::string& path : {Decode(c.fileName), Old(c.fileName), Moved(c.fileName)})
            ::unlink(path.c_str());
    }
}

TEST_F(RightButton, OverInformationFilesShowsTheSelectedOneWhole) {
    Put(Decode("a.inf"), "first\r\n", 0);
    // The explicit length carries the zero byte into the file, where a plain C string would end.
    // With the byte E4 it shows that the viewer gets the raw bytes, with no character conversion.
    Put(Decode("b.inf"), std::string("second\r\n\xE4\x00\r\n", 11), 0);
    hk.ScanInfoFiles();
    hk.ViewInfoFile(2);
    EXPECT_EQ(viewer.text, "first\r\n");
    EXPECT_EQ(viewer.shows, 1);

    hk.SSFile1.Select(1);
    hk.ViewInfoFile(2);
    EXPECT_EQ(viewer.text, std::string("second\r\n\xE4\x00\r\n", 11));
    EXPECT_EQ(viewer.shows, 2);
    // Viewing neither converts nor deletes.
    EXPECT_TRUE(PathExists(Decode("a.inf")));
    EXPECT_TRUE(MailEntries().empty());
}

TEST_F(RightButton, OnlyTheRightButtonOverInformationFilesActs) {
    Put(Decode("a.inf"));
    Put(Decode("a.zip"));
    Put(Decode("a.7pl"));
    hk.ScanInfoFiles();
    hk.ViewInfoFile(1);
    hk.ViewInfoFile(4);
    // Each scan gives the list another pattern, so the right button, value 2, now meets lists that
    // are not of information files. Before the loop the list was right and the buttons, 1 and 4,
    // were wrong.
    for (void (Housekeeping::*scan)() :
         {&Housekeeping::ScanArchives, &Housekeeping::ScanUndecodedFiles}) {
        (hk.*scan)();
        hk.ViewInfoFile(2);
    }
    EXPECT_EQ(viewer.shows, 0);
    EXPECT_EQ(viewer.replacements, 0);
}

TEST_F(RightButton, OnAFileThatIsGoneKeepsTheOldTextAndStillShows) {
    Put(Decode("a.inf"), "text", 0);
    hk.ScanInfoFiles();
    ::unlink(Decode("a.inf").c_str());
    hk.ViewInfoFile(2);
    // A failed read leaves the viewer's text alone instead of blanking it, yet the viewer is still
    // shown. No selection, tried below, ends the same way.
    EXPECT_EQ(viewer.text, "<before>");
    EXPECT_EQ(viewer.shows, 1);

    hk.SSFile1.Select(-1);
    hk.ViewInfoFile(2);
    EXPECT_EQ(viewer.text, "<before>");
    EXPECT_EQ(viewer.shows, 2);
}

TEST_F(RightButton, ShowsNoMoreThanTheViewerTakes) {
    // Ten bytes over 1 MiB: of 1048586 bytes the viewer gets the first 1048576. Viewing cuts a
    // long file short, whereas the conversion to a message refuses one above that size.
    const std::string big(1024 * 1024 + 10, 'x');
    Put(Decode("big.inf"), big, 0);
    hk.ScanInfoFiles();
    hk.ViewInfoFile(2);
    EXPECT_EQ(viewer.text, big.substr(0, 1024 * 1024));
}

}  // namespace
}  // namespace tarvex::test
