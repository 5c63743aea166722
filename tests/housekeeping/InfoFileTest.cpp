// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "HousekeepingFixture.h"
#include "housekeeping/InfoFile.h"
#include "support/ScopedUmask.h"

namespace tarvex::test {
namespace {

using Names = std::vector<std::string>;

// An end closes a line and does not open another, so "a\r" is one line, and a rest without an end
// is a line as well. CR LF counts once, but LF CR is two ends: "\n\r" gives two empty lines, and
// "a\r\r\nb" has one between its letters.
TEST(SplitLines, EndsALineAtCrLfALoneLfOrALoneCr) {
    const struct {
        std::string text;
        Names lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\nc\r\n", {"a", "b", "c"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"\r\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"\n\r", {"", ""}},
        {"a\r", {"a"}},
        {"  x \t", {"  x \t"}},
        {std::string("\xE4\x00z\r\n\x1A", 6), {std::string("\xE4\x00z", 3), "\x1A"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitLines(c.text), c.lines) << ::testing::PrintToString(c.text);
    }
}

class ConvertInfoFileTest : public HousekeepingTest {
protected:
    // Replaces the fixture's date in 2024. At this fixed time the first message of a test is
    // 15180.TXT and a second one 15181.TXT.
    ConvertInfoFileTest() { clock.Set({1980, 1, 2, 0, 0, 0}); }
    // The text a message must have: eight lines of heading, the blank ones included, then the
    // information file's own. Three lines thus make eleven.
    static std::string Message(const std::string& infoFile,
                               std::initializer_list<std::string_view> lines) {
        std::string text = Lines({"N", "NOCALL", "SYSTEM", "", "Text of 7Plus Info file", "",
                                  "InfoFile:    " + infoFile, ""});
        return text + Lines(lines);
    }
    // ConvertInfoFile takes an index into the list, so the files must be put in place and scanned
    // before it is called.
    void ListInfoFiles() { hk.ScanInfoFiles(); }
};

TEST_F(ConvertInfoFileTest, ThreeLinesMakeAnElevenLineMessage) {
    Put(Decode("a.inf"), "first\r\n  second\r\nthird\r\n", 0);
    ListInfoFiles();
    // The window next paints once the message is there.
    windows.screen = [this] { return "mail: " + ::testing::PrintToString(MailFiles()); };
    // Drops what the scan has shown, so that the single entry expected below comes from the
    // conversion.
    windows.shown.clear();
    ASSERT_TRUE(hk.ConvertInfoFile(0));
    EXPECT_EQ(hk.InfoLines, (Names{"first", "  second", "third"}));
    EXPECT_EQ(ReadFile(Mail("15180.TXT")), Message("a.inf", {"first", "  second", "third"}));
    EXPECT_EQ(windows.shown, Names{"mail: " + ::testing::PrintToString(Names{"15180.TXT"})});
    EXPECT_TRUE(PathExists(Decode("a.inf")));  // deleting is the caller's part
}

#ifndef _WIN32  // Windows files have no permission bits
// A private information file makes a private message: its permission bits, within the umask,
// but always readable and writable by its owner, whose terminal program reads it (an information
// file without them is read here with root's rights, as when they were taken after the open).
TEST_F(ConvertInfoFileTest, AMessageIsNoMoreReadableThanItsInformationFile) {
    // Fixes the mask, so that the expected bits do not depend on the one the tests were started
    // with.
    const ScopedUmask mask(022);
    for (const mode_t mode : {0600, 0640, 0644, 0755, 0000, 0044, 0444}) {
        SCOPED_TRACE(mode);
        if ((mode & 0400) == 0 && ::geteuid() != 0) {
            std::printf("skipped mode %04o: an unreadable file is read only with root's rights\n",
                        static_cast<unsigned>(mode));
            continue;
        }
        // The mail folder is emptied before each mode, so that the message is 15180.TXT every
        // time.
        for (const std::string& name : FolderEntries(settings.MailPath))
            std::filesystem::remove(Mail(name));
        Put(Decode("a.inf"), "private\r\n", 0);
        ASSERT_EQ(::chmod(Decode("a.inf").c_str(), mode), 0);
        ListInfoFiles();
        ASSERT_TRUE(hk.ConvertInfoFile(0));
        struct stat st {};
        ASSERT_EQ(::stat(Mail("15180.TXT").c_str(), &st), 0);
        // The mask takes away writing for group and others, and 0600 is always added. So 0640
        // stays 0640, 0755 becomes 0644, 0000 becomes 0600 and 0044 becomes 0644.
        EXPECT_EQ(st.st_mode & 0777, (mode & 0644) | 0600);
    }
}
#endif

// No text means no lines, not one empty line, so the heading stands alone.
TEST_F(ConvertInfoFileTest, AnEmptyFileMakesAnEightLineMessage) {
    Put(Decode("a.inf"), "", 0);
    ListInfoFiles();
    ASSERT_TRUE(hk.ConvertInfoFile(0));
    EXPECT_EQ(ReadFile(Mail("15180.TXT")), Message("a.inf", {}));
}

TEST_F(ConvertInfoFileTest, KeepsALastLineWithoutEndAndEveryByte) {
    // The length of 14 takes in the zero byte, and the text mixes CR LF, a lone LF and a last line
    // without an end. The bytes are not valid UTF-8 throughout, so any conversion between
    // character sets would show.
    const std::string bytes("caf\xE9\r\n\xC3\xBC\x00\x7F\nend", 14);
    Put(Decode("a.inf"), bytes, 0);
    ListInfoFiles();
    ASSERT_TRUE(hk.ConvertInfoFile(0));
    EXPECT_EQ(ReadFile(Mail("15180.TXT")),
              Message("a.inf", {"caf\xE9", std::string_view("\xC3\xBC\x00\x7F", 4), "end"}));
}

TEST_F(ConvertInfoFileTest, AShorterFileAfterALongerOneCarriesOnlyItsOwnLines) {
    Put(Decode("a.inf"), "1\r\n2\r\n3\r\n4\r\n", 0);
    Put(Decode("b.inf"), "only\r\n", 0);
    ListInfoFiles();
    ASSERT_TRUE(hk.ConvertInfoFile(0));
    ASSERT_TRUE(hk.ConvertInfoFile(1));
    EXPECT_EQ(hk.InfoLines, Names{"only"});
    EXPECT_EQ(ReadFile(Mail("15181.TXT")), Message("b.inf", {"only"}));
}

TEST_F(ConvertInfoFileTest, AFileThatIsGoneWritesNothing) {
    Put(Decode("a.inf"), "text\r\n", 0);
    ListInfoFiles();
    ::unlink(Decode("a.inf").c_str());
    // A leftover from an earlier file shows that a failed conversion empties the lines as well.
    // The list still holds the name, since the file went after the scan.
    hk.InfoLines = {"from before"};
    EXPECT_FALSE(hk.ConvertInfoFile(0));
    EXPECT_TRUE(hk.InfoLines.empty());
    EXPECT_TRUE(MailEntries().empty());
}

TEST_F(ConvertInfoFileTest, AFileWhoseMessageCannotBeWrittenStaysUncounted) {
    ::rmdir(settings.MailPath.c_str());
    // With the mail folder removed the message has nowhere to go. The information file then holds
    // the only copy of its text, so it must survive, and neither the count nor a message box may
    // report it as done.
    settings.Info2Message = 1;
    Put(Decode("a.inf"), "text\r\n", 0);
    // The test calls the scan and the processing itself, so it first sets the pattern and the days
    // they are to work with.
    hk.CurrentPattern = settings.InfoPattern;
    hk.CurrentDays = "0";
    hk.ScanInfoFiles();
    hk.ProcessListedFiles();
    EXPECT_TRUE(PathExists(Decode("a.inf")));
    EXPECT_EQ(hk.DeletedInfo, 0);
    EXPECT_TRUE(windows.messages.empty());
}

}  // namespace
}  // namespace tarvex::test
