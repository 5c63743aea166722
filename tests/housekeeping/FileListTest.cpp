// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

#include "housekeeping/FileList.h"
#include "support/TempDir.h"
#include "support/Terminal.h"

namespace tarvex::test {
namespace {

using test::FolderEntries;
using test::MakeFolder;
using test::TempDir;
using test::WriteFile;
using Names = std::vector<std::string>;

// Index -1 with an empty name stands for no selection, and asking an empty list for an entry gives
// an empty text.
TEST(FileList, StartsEmptyWithThePatternForEveryFile) {
    const FileList list;
    EXPECT_EQ(list.Folder(), "");
    EXPECT_EQ(list.Pattern(), "*.*");
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.SelectedIndex(), -1);
    EXPECT_EQ(list.SelectedName(), "");
    EXPECT_EQ(list.Entry(0), "");
}

TEST(FileList, ListsOnlyVisibleRegularFilesThatMatch) {
    TempDir dir;
    // "a.txt" fails the pattern, while ".hidden.7pl" fits it and is left out for its leading dot.
    // "a.7pl" and "A.7PL" are two files only where the file system tells case apart.
    for (const char* name : {"a.7pl", "a.p01", "b.err", "b.cor", "a.txt", "A.7PL", ".hidden.7pl"})
        WriteFile(dir / name, "x");
    MakeFolder(dir / "folder.7pl");
    MakeFifo(dir / "pipe.7pl");
    // A relative target counts from the link's own folder, so both links lead to something that
    // exists: they are left out for being links, not for being broken.
    MakeLink("a.7pl", dir / "link.7pl");
    MakeLink("folder.7pl", dir / "dirlink.7pl");

    FileList list;
    list.Show(dir.path(), "*.7*;*.p*;*.err;*.cor");

    // No link: its target may be anybody's file anywhere.
    EXPECT_EQ(list.Entries(), (Names{"A.7PL", "a.7pl", "a.p01", "b.cor", "b.err"}));
    EXPECT_EQ(list.Count(), 5);
    EXPECT_EQ(list.Entry(1), "a.7pl");
    EXPECT_EQ(list.Folder(), dir.path());
}

// Names are compared character by character and not as numbers, which puts "10" before "9". "A"
// and "a" are equal once folded, and the capital has the smaller byte.
TEST(FileList, SortsByNameWithoutRegardToCase) {
    TempDir dir;
    for (const char* name : {"b", "C", "a", "A", "_x", "10", "9", "ab", "Aa"})
        WriteFile(dir / name, "");
    FileList list;
    list.Show(dir.path(), "*");
    // ASCII folded to lower case: digits, then "_" (0x5F), then the letters; ties by bytes.
    EXPECT_EQ(list.Entries(), (Names{"10", "9", "_x", "A", "a", "Aa", "ab", "b", "C"}));
}

// Folded, these names agree in at least their first seven letters. "abcdefg_" precedes "abcdefgh"
// because "_" (0x5F) is below "h" (0x68), a name precedes its own extensions, and the bytes of the
// accented letter come after the digits.
TEST(FileList, SortsNamesThatShareTheirFirstEightLettersByTheRest) {
    TempDir dir;
    for (const char* name : {"abcdefgi", "abcdefgh1", "abcdefgh\xc3\xa9", "ABCDEFGH", "abcdefg",
                             "abcdefgH0", "abcdefg_", "abcdefgh"})
        WriteFile(dir / name, "");
    FileList list;
    list.Show(dir.path(), "*");
    EXPECT_EQ(list.Entries(), (Names{"abcdefg", "abcdefg_", "ABCDEFGH", "abcdefgh", "abcdefgH0",
                                     "abcdefgh1", "abcdefgh\xc3\xa9", "abcdefgi"}));
}

// The sort orders by keys of the first sixteen bytes and compares names in full only where
// those are equal: names alike for much longer must still come out in NameOrderLess's order.
TEST(FileList, SortsAnyNamesAsNameOrderLessOrdersThem) {
    const std::string_view pieces[] = {"a", "A", "b", "_", "0", "\xC3\xA9", "\xC3\x89"};
    // The fixed seed gives the same names in every run, so a failure can be repeated.
    std::mt19937 random(3);
    std::set<std::string> names;
    // The set drops duplicates, so the loop runs until there are 400 different names. About half
    // start with "qslcard_abcdefgh", exactly sixteen bytes, which makes their keys equal and
    // leaves the order to the full comparison.
    while (names.size() < 400) {
        std::string name = random() % 2 == 0 ? "qslcard_abcdefgh" : "";
        for (std::size_t n = 1 + random() % 20; n > 0; --n) name += pieces[random() % 7];
        names.insert(name);
    }
    TempDir dir;
    for (const std::string& name : names) WriteFile(dir / name, "");
    // The set hands the names over in plain byte order; the sort below puts them in the order the
    // list has to match.
    Names expected(names.begin(), names.end());
    std::sort(expected.begin(), expected.end(),
              [](const std::string& a, const std::string& b) { return NameOrderLess(a, b); });

    FileList list;
    list.Show(dir.path(), "*");
    EXPECT_EQ(list.Entries(), expected);
}

// "*.*" means every file here, not only names with a dot. "README" comes after "a.b" because case
// is folded.
TEST(FileList, TakesNamesWithoutExtensionWithTheAllFilesPattern) {
    TempDir dir;
    WriteFile(dir / "README", "");
    WriteFile(dir / "a.b", "");
    FileList list;
    list.Show(dir.path(), "*.*");
    EXPECT_EQ(list.Entries(), (Names{"a.b", "README"}));
}

TEST(FileList, ListsNothingWithoutAPatternOrAFolder) {
    TempDir dir;
    WriteFile(dir / "a.7pl", "");
    FileList list;
    // Separators and blanks alone are as good as no pattern.
    for (const char* pattern : {"", ";", " ; "}) {
        list.Show(dir.path(), pattern);
        EXPECT_EQ(list.Count(), 0) << "pattern \"" << pattern << "\"";
    }
    // An empty folder is no folder at all, not the current directory.
    const CurrentDirectoryGuard startDirectory;
    // With the process standing in a folder that holds a file, a list that took "" for the current
    // directory would count 1 instead of 0.
    ASSERT_TRUE(ChangeDirectory(dir.path()));
    list.Show("", "*.*");
    EXPECT_EQ(list.Count(), 0);
}

TEST(FileList, AMissingFolderListsNothingAndIsNotCreated) {
    TempDir dir;
    FileList list;
    list.Show(dir / "7decode", "*.*");
    EXPECT_EQ(list.Count(), 0);
    // Looks at the parent folder, where a "7decode" made by Show would turn up.
    EXPECT_TRUE(FolderEntries(dir.path()).empty());
}

// The count of contentsChanged stands for the reads. Show sets folder and pattern together and
// still raises it once; SetPattern keeps the folder, and SetFolder keeps the pattern.
TEST(FileList, ReadsTheFolderOnceForEachChange) {
    TempDir dir;
    WriteFile(dir / "a.inf", "");
    WriteFile(dir / "b.zip", "");
    FileList list;
    int reads = 0;
    const Subscription subscription = list.contentsChanged.Subscribe([&] { ++reads; });

    list.Show(dir.path(), "*.inf");
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(list.Entries(), Names{"a.inf"});

    list.SetPattern("*.zip");
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(list.Entries(), Names{"b.zip"});

    TempDir other;
    WriteFile(other / "c.zip", "");
    list.SetFolder(other.path());
    EXPECT_EQ(reads, 3);
    EXPECT_EQ(list.Entries(), Names{"c.zip"});

    WriteFile(other / "d.zip", "");
    list.Refresh();
    EXPECT_EQ(reads, 4);
    EXPECT_EQ(list.Entries(), (Names{"c.zip", "d.zip"}));
}

TEST(FileList, SelectionFollowsSelectAndIsClearedByAReRead) {
    TempDir dir;
    WriteFile(dir / "a", "");
    WriteFile(dir / "b", "");
    FileList list;
    list.Show(dir.path(), "*");
    // Subscribed after Show, so the count covers only the changes made below.
    int selectionChanges = 0;
    const Subscription subscription = list.selectionChanged.Subscribe([&] { ++selectionChanges; });

    list.Select(1);
    EXPECT_EQ(list.SelectedIndex(), 1);
    EXPECT_EQ(list.SelectedName(), "b");
    EXPECT_EQ(selectionChanges, 1);

    // The list has entries 0 and 1, so 2 is the first index outside it. Losing the selection
    // counts as a change too.
    list.Select(2);  // past the end: none
    EXPECT_EQ(list.SelectedIndex(), -1);
    EXPECT_EQ(list.SelectedName(), "");
    EXPECT_EQ(selectionChanges, 2);

    // Selecting entry 0 is the third change, and the re-read that clears it the fourth.
    list.Select(0);
    list.Refresh();
    EXPECT_EQ(list.SelectedIndex(), -1);
    EXPECT_EQ(selectionChanges, 4);
}

}  // namespace
}  // namespace tarvex::test
