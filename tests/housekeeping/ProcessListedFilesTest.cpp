// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "HousekeepingFixture.h"

namespace tarvex::test {
namespace {

using Names = std::vector<std::string>;

// The tests give files an age in days, scan a folder under a pattern and a day limit, let the pass
// walk the list, then check the folder, the three counters and the state of the list. The pattern,
// compared with those in the settings, decides what is done to an entry and which counter grows.
class ProcessListedFilesTest : public HousekeepingTest {
protected:
    void UndecodedPass(const std::string& days) {
        Pass(settings.SplitPattern, days, &Housekeeping::ScanUndecodedFiles);
    }
    // For tests that expect no deletion of any kind: the counts are not negative, so a sum of 0
    // means that all three are 0.
    std::int64_t Counted() const { return hk.DeletedOld + hk.DeletedUndecoded + hk.DeletedInfo; }
};

// The -1 is what the empty scan left. A walk would have put the number of entries there, so this
// tells an early return from a walk over nothing.
TEST_F(ProcessListedFilesTest, AfterAnEmptyScanReturnsAtOnce) {
    UndecodedPass("0");
    EXPECT_EQ(hk.LastIndex, -1);
    EXPECT_EQ(Counted(), 0);
}

// With a limit of 90, a.7pl (100 days) and c.err (91) go and b.p01 (10) stays. The text file is
// old enough too, but the pattern keeps it off the list, so it is not walked and the final
// LastIndex is 3, not 4.
TEST_F(ProcessListedFilesTest, DeletesOldUndecodedPartsAndWalksEveryEntry) {
    Put(Decode("a.7pl"), "x", 100);
    Put(Decode("b.p01"), "x", 10);
    Put(Decode("c.err"), "x", 91);
    Put(Decode("d.txt"), "x", 100);  // not a part
    UndecodedPass("90");
    EXPECT_EQ(FolderEntries(settings.DecodePath), (Names{"b.p01", "d.txt"}));
    EXPECT_EQ(hk.DeletedUndecoded, 2);
    EXPECT_EQ(hk.DeletedOld + hk.DeletedInfo, 0);
    // The walk leaves the count in LastIndex, the last entry selected, and the list unread.
    EXPECT_EQ(hk.LastIndex, 3);
    EXPECT_EQ(hk.SSFile1.SelectedIndex(), 2);
    EXPECT_EQ(hk.SSFile1.Entries(), (Names{"a.7pl", "b.p01", "c.err"}));
    EXPECT_TRUE(windows.messages.empty());
}

TEST_F(ProcessListedFilesTest, TakesTheLimitFromTheNumberAtTheStartOfTheText) {
    // A file goes only when its age is greater than the limit, so 90 days against "90" stays. Text
    // with no number at its start counts as 0, which means that an empty limit deletes whatever is
    // dated yesterday or earlier. "3.5" must not be rounded up to 4, or the 4-day file would stay.
    // A file dated tomorrow stays even under "-5", although -1 is greater than -5.
    const struct {
        const char* days;
        long long age;
        bool deleted;
    } cases[] = {
        {"90", 100, true},     {"90", 10, false},      {"90", 90, false},
        {"3.5", 4, true},      {"3.5", 3, false},      {"", 1, true},
        {"", 0, false},        {"letters", 1, true},   {"letters", 0, false},
        {"10 days", 11, true}, {"10 days", 10, false}, {"0", -1, false},  // dated tomorrow
        {"-5", -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("limit \"") + c.days + "\", age " + std::to_string(c.age));
        // All cases run on one fixture and passes add to the counter, so without this the second
        // deletion would read 2.
        hk.DeletedUndecoded = 0;
        Put(Decode("a.7pl"), "x", c.age);
        UndecodedPass(c.days);
        EXPECT_EQ(PathExists(Decode("a.7pl")), !c.deleted);
        EXPECT_EQ(hk.DeletedUndecoded, c.deleted ? 1 : 0);
        ::unlink(Decode("a.7pl").c_str());
    }
}

// Age is the difference of calendar dates, not elapsed time divided by 24 hours. At 00:01 the file
// from 23:59 is two minutes old but one day back, and 1 > 0 deletes it; the one from 00:00:30 has
// age 0 and stays.
TEST_F(ProcessListedFilesTest, AFileFromLateYesterdayIsOneDayOldJustAfterMidnight) {
    clock.Set({2024, 6, 15, 0, 1, 0});
    WriteFile(Decode("a.7pl"), "x");
    SetLastWrite(Decode("a.7pl"), {2024, 6, 14, 23, 59, 0});
    WriteFile(Decode("b.7pl"), "x");
    SetLastWrite(Decode("b.7pl"), {2024, 6, 15, 0, 0, 30});
    UndecodedPass("0");
    EXPECT_EQ(FolderEntries(settings.DecodePath), Names{"b.7pl"});
    EXPECT_EQ(hk.DeletedUndecoded, 1);
}

TEST_F(ProcessListedFilesTest, DeletesOldDecodedPartsInTheOldFolder) {
    Put(Old("a.7pl"), "x", 4);
    Put(Old("b.7pl"), "x", 3);
    Put(Decode("a.7pl"), "x", 4);
    Pass(settings.OldPattern, "3", &Housekeeping::ScanOldFiles);
    EXPECT_EQ(FolderEntries(settings.OldPath), Names{"b.7pl"});
    EXPECT_TRUE(PathExists(Decode("a.7pl")));
    EXPECT_EQ(hk.DeletedOld, 1);
    EXPECT_EQ(hk.DeletedUndecoded, 0);
}

// The counter is chosen by comparing patterns, with OldPattern ahead of SplitPattern, and not by
// the folder: the file is deleted from 7decode and still counted as an old part.
TEST_F(ProcessListedFilesTest, CountsAsOldPartsWhenTheSplitPatternIsTheOldPattern) {
    settings.SplitPattern = settings.OldPattern;
    Put(Decode("a.7pl"), "x", 100);
    UndecodedPass("90");
    EXPECT_FALSE(PathExists(Decode("a.7pl")));
    EXPECT_EQ(hk.DeletedOld, 1);
    EXPECT_EQ(hk.DeletedUndecoded, 0);
}

TEST_F(ProcessListedFilesTest, DeletesOldInformationFilesWhenTheyAreNotConverted) {
    Put(Decode("a.inf"), "x", 8);
    Put(Decode("b.inf"), "x", 7);
    Pass(settings.InfoPattern, "7", &Housekeeping::ScanInfoFiles);
    EXPECT_EQ(FolderEntries(settings.DecodePath), Names{"b.inf"});
    EXPECT_EQ(hk.DeletedInfo, 1);
    EXPECT_TRUE(MailEntries().empty());
}

// Under the limit "0" a file of age 0 would survive the age test, so the loss of a.inf shows that
// conversion does not look at the age.
TEST_F(ProcessListedFilesTest, ConvertsAndDeletesEveryInformationFileWhateverItsAge) {
    settings.Info2Message = 1;
    Put(Decode("a.inf"), "first\r\n", 0);
    Put(Decode("b.inf"), "second\r\n", 1000);
    Pass(settings.InfoPattern, "0", &Housekeeping::ScanInfoFiles);
    EXPECT_TRUE(FolderEntries(settings.DecodePath).empty());
    EXPECT_EQ(hk.DeletedInfo, 2);
    // One message each, in list order; the second waited for its own second.
    const Names messages = MailEntries();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(ReadFile(Mail(messages[0])).find("InfoFile:    a.inf\r\n\r\nfirst\r\n"),
              std::string::npos);
    EXPECT_NE(ReadFile(Mail(messages[1])).find("InfoFile:    b.inf\r\n\r\nsecond\r\n"),
              std::string::npos);
}

TEST_F(ProcessListedFilesTest, LeavesEverythingWhenNoLineHolds) {
    // Both files are 100 days old and the limit is "0", so a pass that wrongly matched a settings
    // pattern would delete them and be noticed.
    Put(Decode("a.inf"), "x", 100);
    Put(Decode("a.7pl"), "x", 100);
    const struct {
        const char* title;
        std::string pattern;
        Switch info2Message;
        void (Housekeeping::*scan)();
    } cases[] = {
        // The pattern is compared as exact text, letter case counting.
        {"pattern in other case", "*.7*;*.P*;*.err;*.cor", 0, &Housekeeping::ScanUndecodedFiles},
        {"no settings pattern", "*.*", 0, &Housekeeping::ScanUndecodedFiles},
        // Info2Message neither 0 nor 1: neither converted nor aged out.
        {"Info2Message 2", settings.InfoPattern, 2, &Housekeeping::ScanInfoFiles},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        settings.Info2Message = c.info2Message;
        Pass(c.pattern, "0", c.scan);
        EXPECT_EQ(FolderEntries(settings.DecodePath), (Names{"a.7pl", "a.inf"}));
        EXPECT_EQ(Counted(), 0);
        EXPECT_TRUE(MailEntries().empty());
    }
}

// What the views hear and what the user sees when window messages are let through: the list
// paints the selection it was last told of, the mail folder shows its messages. Hearing the same
// selection again, or letting messages through once more, shows the user nothing new.
class SelectionToldTest : public ProcessListedFilesTest {
protected:
    SelectionToldTest() {
        subscription = hk.SSFile1.selectionChanged.Subscribe([this] {
            const int selected = hk.SSFile1.SelectedIndex();
            if (told.empty() || told.back() != selected) told.push_back(selected);
        });
        windows.screen = [this] {
            return "selected " + std::to_string(told.empty() ? -1 : told.back()) + ", " +
                   std::to_string(MailFiles().size()) + " messages";
        };
    }
    std::vector<int> told;  // the selections the views heard of, in order
    Subscription subscription;
};

TEST_F(SelectionToldTest, ADeletionPassTellsOnlyTheLastSelection) {
    for (const char* name : {"a.7pl", "b.p01", "c.err"}) Put(Decode(name), "x", 100);
    UndecodedPass("90");
    EXPECT_EQ(hk.DeletedUndecoded, 3);
    // The scan's entry 0, painted at the scan's end; then the walk's last entry, and none
    // between: painting each entry of a long walk would cost more than its deletions.
    EXPECT_EQ(told, (std::vector<int>{0, 2}));
    EXPECT_EQ(windows.shown, Names{"selected 0, 0 messages"});
}

TEST_F(SelectionToldTest, AConversionPassTellsEachSelectionBeforeMessagesAreLetThrough) {
    settings.Info2Message = 1;
    Put(Decode("a.inf"), "first\r\n", 0);
    Put(Decode("b.inf"), "second\r\n", 0);
    Pass(settings.InfoPattern, "0", &Housekeeping::ScanInfoFiles);
    EXPECT_EQ(hk.DeletedInfo, 2);
    EXPECT_EQ(told, (std::vector<int>{0, 1}));
    // Each message appears with the selection of the file it was made of.
    EXPECT_EQ(windows.shown, (Names{"selected 0, 0 messages", "selected 0, 1 messages",
                                    "selected 1, 2 messages"}));
}

TEST_F(ProcessListedFilesTest, CountsBeyondSixteenBits) {
    // 32767 is the largest signed 16-bit value, so one deletion more is enough to show that the
    // counter is wider, without creating thousands of files.
    hk.DeletedUndecoded = 32767;
    Put(Decode("a.7pl"), "x", 100);
    UndecodedPass("90");
    EXPECT_EQ(hk.DeletedUndecoded, 32768);
}

}  // namespace
}  // namespace tarvex::test
