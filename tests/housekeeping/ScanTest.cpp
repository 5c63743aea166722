// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>

#include "HousekeepingFixture.h"

namespace tarvex::test {
namespace {

using Names = std::vector<std::string>;

// One row for each scan method. The pointers to members are applied to the fixture's own hk and
// settings when a test runs, so the table can be constant although the folder paths are known only
// then.
struct ScanKind {
    const char* title;
    void (Housekeeping::*scan)();
    std::string Settings::*folder;
    std::string Settings::*pattern;
    const char* fileName;  // a name the kind's pattern takes
    const char* emptyText;
    // Starts with a space because the tests put it straight after "We have" and the number.
    const char* closingText;
};

// The last row pairs OldPath with SplitPattern, not OldPattern, since the scan of the old folder
// lists by the pattern of parts. The differing folder names in its two texts are compared letter
// by letter.
const ScanKind kScans[] = {
    {"undecoded", &Housekeeping::ScanUndecodedFiles, &Settings::DecodePath, &Settings::SplitPattern,
     "part.7pl", "No 7plus Files in 7decode dir.", " Undecoded 7plus Files in 7decode dir."},
    {"archives", &Housekeeping::ScanArchives, &Settings::DecodePath, &Settings::ArchPattern,
     "file.zip", "No Rebuilt Archives in 7decode dir.", " Rebuilt Archives in 7decode dir."},
    {"info", &Housekeeping::ScanInfoFiles, &Settings::DecodePath, &Settings::InfoPattern,
     "file.inf", "No Info Files in 7decode dir.", " Info of 7plus Files in 7decode dir."},
    {"old", &Housekeeping::ScanOldFiles, &Settings::OldPath, &Settings::SplitPattern, "part.p01",
     "No 7plus files found Old7plus dir.", " Decoded 7plus Files in 7plusOld dir."},
};

// A failed getcwd gives an empty string, which fails the comparison with the folder instead of
// reading an unset buffer.
std::string CurrentDirectory() {
    char cwd[PATH_MAX];
    return ::getcwd(cwd, sizeof cwd) != nullptr ? cwd : "";
}

// What the main window shows of a scan: the status line and the selected entry.
void ShowStatusAndSelection(Terminal& t) {
    t.windows.screen = [&t] {
        return t.hk.VSElastic2.Text() + " | selected " +
               std::to_string(t.hk.SSFile1.SelectedIndex());
    };
}

TEST_F(HousekeepingTest, AScanOfAnEmptyFolderSaysSoAndSelectsNothing) {
    ShowStatusAndSelection(*this);
    for (const ScanKind& kind : kScans) {
        SCOPED_TRACE(kind.title);
        windows.shown.clear();
        (hk.*kind.scan)();
        EXPECT_EQ(hk.VSElastic2.Text(), kind.emptyText);
        EXPECT_EQ(hk.LastIndex, -1);
        EXPECT_EQ(hk.SSFile1.SelectedIndex(), -1);
        EXPECT_EQ(hk.SSFile1.Folder(), settings.*kind.folder);
        EXPECT_EQ(hk.SSFile1.Pattern(), settings.*kind.pattern);
        // The user sees the result before the scan returns, and nothing else.
        EXPECT_EQ(windows.shown, Names{std::string(kind.emptyText) + " | selected -1"});
    }
}

TEST_F(HousekeepingTest, AScanCountsSelectsTheFirstEntryAndEntersTheFolder) {
    ShowStatusAndSelection(*this);
    int reads = 0;
    const Subscription subscription = hk.SSFile1.contentsChanged.Subscribe([&] { ++reads; });
    for (const ScanKind& kind : kScans) {
        SCOPED_TRACE(kind.title);
        const std::string folder = settings.*kind.folder;
        Put(JoinPath(folder, std::string("b") + kind.fileName));
        windows.shown.clear();
        reads = 0;

        (hk.*kind.scan)();
        EXPECT_EQ(reads, 1);  // the folder is read once, however large
        EXPECT_EQ(hk.VSElastic2.Text(), std::string("We have 1") + kind.closingText);
        EXPECT_EQ(hk.LastIndex, 0);
        EXPECT_EQ(hk.SSFile1.SelectedIndex(), 0);
        EXPECT_EQ(CurrentDirectory(), folder);
        // The count and the selected first entry are shown together, before the scan returns.
        EXPECT_EQ(windows.shown,
                  Names{std::string("We have 1") + kind.closingText + " | selected 0"});

        Put(JoinPath(folder, std::string("a") + kind.fileName));
        Put(JoinPath(folder, std::string("c") + kind.fileName));
        (hk.*kind.scan)();
        EXPECT_EQ(hk.VSElastic2.Text(), std::string("We have 3") + kind.closingText);
        EXPECT_EQ(hk.LastIndex, 2);
        EXPECT_EQ(hk.SSFile1.SelectedName(), std::string("a") + kind.fileName);

        for (const std::string& name : FolderEntries(folder))
            ::unlink(JoinPath(folder, name).c_str());
    }
}

TEST_F(HousekeepingTest, TheOldPartsScanListsTheOldFolderWithThePatternOfParts) {
    Put(Old("x.7pl"));
    Put(Old("x.err"));  // taken by SplitPattern, not by OldPattern
    Put(Decode("y.7pl"));
    hk.ScanOldFiles();
    EXPECT_EQ(hk.SSFile1.Entries(), (Names{"x.7pl", "x.err"}));
    EXPECT_EQ(hk.VSElastic2.Text(), "We have 2 Decoded 7plus Files in 7plusOld dir.");
}

TEST_F(HousekeepingTest, AScanNeverCountsHiddenFiles) {
    // The name fits the pattern just as seen.7pl does; only the leading dot keeps it off the list
    // and out of the count.
    Put(Decode(".hidden.7pl"));
    Put(Decode("seen.7pl"));
    hk.ScanUndecodedFiles();
    EXPECT_EQ(hk.SSFile1.Entries(), Names{"seen.7pl"});
    EXPECT_EQ(hk.VSElastic2.Text(), "We have 1 Undecoded 7plus Files in 7decode dir.");
}

// A missing folder is handled as an empty one: the same text and the same -1, with no message box.
// A scan must not create the folder, even though it normally enters the one it lists.
TEST_F(HousekeepingTest, AScanOfAMissingFolderFindsNothingAndCreatesNothing) {
    ::rmdir(settings.DecodePath.c_str());
    hk.ScanUndecodedFiles();
    EXPECT_EQ(hk.VSElastic2.Text(), "No 7plus Files in 7decode dir.");
    EXPECT_EQ(hk.LastIndex, -1);
    EXPECT_FALSE(FolderExists(settings.DecodePath));
    EXPECT_TRUE(windows.messages.empty());
}

TEST_F(HousekeepingTest, TheStatusLineStartsWithTheLoadingTextAndTellsItsViewOfChanges) {
    StatusLine& line = hk.VSElastic2;
    EXPECT_EQ(line.Text(), "Loading the User SetUp from INI File");
    int changes = 0;
    const Subscription subscription = line.Subscribe([&] { ++changes; });
    line.SetText("No 7plus Files in 7decode dir.");
    EXPECT_EQ(line.Text(), "No 7plus Files in 7decode dir.");
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace tarvex::test
