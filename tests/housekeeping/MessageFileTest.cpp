// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include "HousekeepingFixture.h"
#include "housekeeping/MessageFile.h"
#include "support/SteppedFiles.h"

namespace tarvex::test {
namespace {

using Names = std::vector<std::string>;

TEST(MessageFileName, CountsLocalSecondsSince1980InUpperCaseHex) {
    const struct {
        LocalDateTime when;
        int dayOffset;
        const char* name;
    } cases[] = {
        {{1980, 1, 1, 0, 0, 0}, 0, "0.TXT"},
        {{1980, 1, 1, 0, 0, 10}, 0, "A.TXT"},
        {{1980, 1, 2, 0, 0, 0}, 0, "15180.TXT"},
        {{1980, 1, 1, 0, 0, 0}, 1, "15180.TXT"},
        {{1996, 5, 21, 10, 30, 0}, -1, "1ED1A3A8.TXT"},
        {{1996, 5, 20, 10, 30, 0}, 0, "1ED1A3A8.TXT"},
        {{2024, 2, 29, 23, 59, 59}, 0, "5312747F.TXT"},
        {{2048, 1, 19, 3, 14, 8}, 0, "80000000.TXT"},  // past 31 bits, still eight digits
        // A clock before 1980 wraps round to the top of the 32 bits.
        {{1979, 12, 31, 23, 59, 59}, 0, "FFFFFFFF.TXT"},
        {{1980, 1, 1, 0, 0, 0}, -1, "FFFEAE80.TXT"},
    };
    for (const auto& c : cases) {
        ManualClock clock(c.when);
        TempDir dir;
        EXPECT_EQ(NewMessageFileName(clock, SystemFiles(), dir.path(), ".TXT", c.dayOffset),
                  dir / c.name)
            << c.when.year << "-" << c.when.month << "-" << c.when.day << " " << c.when.hour << ":"
            << c.when.minute << ":" << c.when.second << " offset " << c.dayOffset;
        EXPECT_EQ(clock.waits, 0);
    }
}

TEST(MessageFileName, WaitsForTheNextSecondWhileTheNameIsTaken) {
    TempDir dir;
    WriteFile(dir / "15180.TXT", "taken");
    WriteFile(dir / "15181.TXT", "taken");
    ManualClock clock({1980, 1, 2, 0, 0, 0});
    EXPECT_EQ(NewMessageFileName(clock, SystemFiles(), dir.path(), ".TXT", 0), dir / "15182.TXT");
    EXPECT_EQ(clock.waits, 2);
    EXPECT_EQ(FolderEntries(dir.path()), (Names{"15180.TXT", "15181.TXT"}));  // nothing created
}

// Whoever can write into the mail folder can take the names ahead; the writer gives up after
// ten seconds instead of holding the run.
TEST(MessageFileName, GivesUpWhenTheNamesOfTheNextTenSecondsAreTaken) {
    TempDir dir;
    for (int second = 0; second < 90; ++second)
        WriteFile(MessageFileName(dir.path(), 86400 + second, ".TXT"), "taken");
    ManualClock clock({1980, 1, 2, 0, 0, 0});
    EXPECT_EQ(NewMessageFileName(clock, SystemFiles(), dir.path(), ".TXT", 0), std::nullopt);
    EXPECT_EQ(clock.waits, 10);
    const FileStatus written =
        WriteMessageFile(clock, SystemFiles(), dir.path(), "dl1abc", "title", {}, false);
    EXPECT_FALSE(written);
    EXPECT_EQ(written.reason(), "every name of the next 10 seconds is taken");
    EXPECT_EQ(clock.waits, 20);
    EXPECT_EQ(FolderEntries(dir.path()).size(), 90u);
}

// The bound is time, not a count of waits: with a wall clock that stands (the same name again
// and again) and waits that take two seconds each (a process held up, a clock that stands
// makes each wait end by its own bound), the writer gives up once ten seconds have passed.
TEST(MessageFileName, AWallClockThatStandsIsWaitedForTenSecondsAtMost) {
    TempDir dir;
    WriteFile(dir / "15180.TXT", "taken");
    ManualClock clock({1980, 1, 2, 0, 0, 0});
    clock.stopped = true;
    clock.waitLength = std::chrono::seconds(2);
    const auto start = clock.Monotonic();
    EXPECT_EQ(NewMessageFileName(clock, SystemFiles(), dir.path(), ".TXT", 0), std::nullopt);
    EXPECT_LE(clock.Monotonic() - start, std::chrono::seconds(10) + clock.waitLength);
    EXPECT_EQ(clock.waits, 5);
    const FileStatus written =
        WriteMessageFile(clock, SystemFiles(), dir.path(), "dl1abc", "title", {}, false);
    EXPECT_EQ(written.reason(), "every name of the next 10 seconds is taken");
    EXPECT_EQ(clock.waits, 10);
}

// Two writers into one folder in the same second: the second finds the name free, and the
// first takes it before the second's message is whole. The second then takes the next
// second's name, as for any taken name, instead of failing with "File exists".
TEST(MessageFileName, ANameTakenBetweenTheCheckAndTheCommitIsPassedOverToo) {
    TempDir dir;
    ManualClock first({1980, 1, 2, 0, 0, 0}), second({1980, 1, 2, 0, 0, 0});
    bool firstWrote = false;
    SteppedFiles files;
    files.OnStep([&](FileStep step, const std::string& path) {
        if (step != FileStep::Written || path != dir / "15180.TXT" || firstWrote) return 0;
        firstWrote = true;
        EXPECT_TRUE(
            WriteMessageFile(first, SystemFiles(), dir.path(), "dl1abc", "first", {}, false));
        return 0;
    });
    const FileStatus written =
        WriteMessageFile(second, files, dir.path(), "dl1abc", "second", {}, false);
    EXPECT_TRUE(written) << written.ToString();
    EXPECT_TRUE(firstWrote);
    EXPECT_EQ(FolderEntries(dir.path()), (Names{"15180.TXT", "15181.TXT"}));
    EXPECT_NE(ReadFile(dir / "15180.TXT").find("\r\nfirst\r\n"), std::string::npos);
    EXPECT_NE(ReadFile(dir / "15181.TXT").find("\r\nsecond\r\n"), std::string::npos);
    EXPECT_EQ(second.waits, 1);
}

// A clock whose time text holds a letter beyond ASCII, as the formats of many locales do (a
// no-break space before "p. m.", Korean or Greek markers).
class MarkedClock final : public Clock {
public:
    LocalDateTime Now() const override { return {1980, 1, 2, 0, 0, 0}; }
    std::optional<CalendarDate> LocalDateOf(FileTime) const override { return std::nullopt; }
    std::chrono::steady_clock::time_point Monotonic() const override { return {}; }
    void WaitForNextSecond() override {}
    std::string ShortDateText(const LocalDateTime&) const override { return "02/01/80"; }
    std::string TimeText(const LocalDateTime&) const override { return "12:00:00 p.\xC2\xA0m."; }
};

// The program's texts of a message (callsign, names, the clock's texts) are in one encoding,
// the system's, and an information file's lines stay as they were read.
TEST(MessageFile, IsInTheSystemsBytesThroughout) {
#ifdef _WIN32
    if (::GetACP() != 1252) GTEST_SKIP() << "the test's bytes are Windows-1252";
    const std::string upperN = "\xD1", n = "\xF1", noBreakSpace = "\xA0";
#else
    const std::string upperN = "\xC3\x91", n = "\xC3\xB1", noBreakSpace = "\xC2\xA0";
#endif
    TempDir dir;
    MarkedClock clock;
    MessageLines body;
    body.Add(Utf8Text(" A\xC3\xB1o.zip  Size: 7"));
    body.Add(SystemBytes("as read: \xF1 \xC3\xB1"));
    ASSERT_TRUE(
        WriteMessageFile(clock, SystemFiles(), dir.path(), "ea1\xC3\xB1", "title", body, true));
    EXPECT_EQ(ReadFile(dir / "15180.TXT"),
              Lines({"N", "EA1" + upperN, "SYSTEM", "", "title", "", " A" + n + "o.zip  Size: 7",
                     "as read: \xF1 \xC3\xB1", "", "",
                     " Message Sended the 02/01/80 at 12:00:00 p." + noBreakSpace + "m.",
                     " Generated by TARVEX.EXE, the 7plus folder keeper"}));
}

class KillerReport : public HousekeepingTest {
protected:
    KillerReport() { clock.Set({1980, 1, 2, 0, 0, 0}); }
    std::string Expected(const char* callsign, const char* old, const char* undecoded,
                         const char* info, const char* time) const {
        return Lines(
            {"N", callsign, "SYSTEM", "", "TARVEX Files Killer Report", "",
             std::string(" I have deleted ") + old + " Old 7plus Files in Dir: ",
             " " + settings.OldPath, "",
             std::string(" I have deleted ") + undecoded + " Undecoded 7plus Files in Dir: ",
             " " + settings.DecodePath, "",
             std::string(" I have deleted ") + info + " 7plus Info Files in Dir: ",
             " " + settings.DecodePath, "", "",
             std::string(" Message Sended the 02/01/80 at ") + time,
             " Generated by TARVEX.EXE, the 7plus folder keeper"});
    }
};

TEST_F(KillerReport, IsWrittenByteForByteUnderTheClocksName) {
    ASSERT_TRUE(hk.WriteKillerReport("NoCall"));
    EXPECT_EQ(MailEntries(), Names{"15180.TXT"});
    EXPECT_EQ(ReadFile(Mail("15180.TXT")), Expected("NOCALL", "0", "0", "0", "00:00:00"));
}

TEST_F(KillerReport, PrintsTheCountersAndTheCallsignInUpperCase) {
    hk.DeletedOld = 3;
    hk.DeletedUndecoded = 70000;
    hk.DeletedInfo = 12;
    ASSERT_TRUE(hk.WriteKillerReport("dl1abc-\xC3\xA9"));
#ifdef _WIN32
    // In the ANSI code page, as the rest of the message.
    if (::GetACP() != 1252) GTEST_SKIP() << "the test's bytes are Windows-1252";
    const char* upper = "DL1ABC-\xC9";
#else
    const char* upper = "DL1ABC-\xC3\x89";
#endif
    EXPECT_EQ(ReadFile(Mail("15180.TXT")), Expected(upper, "3", "70000", "12", "00:00:00"));
}

TEST(CallsignInUpperCase, UpperCasesLettersBeyondAscii) {
    struct Case {
        const char* callsign;
        const char* upper;
    };
    const Case cases[] = {
        {"dl1abc", "DL1ABC"},
        {"NoCall", "NOCALL"},
        {"dl1\xC3\xA4\x62\x63", "DL1\xC3\x84\x42\x43"},  // UTF-8 ä
        {"\xC5\x9Bp", "\xC5\x9AP"},                      // UTF-8 ś
#ifndef _WIN32
        // Windows' invariant casing keeps the dotless i, as its .NET does.
        {"\xC5\x9Bp\xC4\xB1", "\xC5\x9API"},  // UTF-8 ś, dotless ı
#endif
        {"\xD0\xB4\xD0\xBB\x31", "\xD0\x94\xD0\x9B\x31"},  // UTF-8 Cyrillic дл1
        {"dl1\xE4\x62\x63", "DL1\xC4\x42\x43"},            // code page 1252 ä
        {"\xE9\xF7\xFF\x9A\xB5", "\xC9\xF7\x9F\x8A\xB5"},  // é ÷ ÿ š µ in 1252
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CallsignInUpperCase(c.callsign), c.upper) << ::testing::PrintToString(c.callsign);
}

TEST_F(KillerReport, TwoInOneSecondTakeConsecutiveNames) {
    ASSERT_TRUE(hk.WriteKillerReport("NoCall"));
    ASSERT_TRUE(hk.WriteKillerReport("NoCall"));
    EXPECT_EQ(MailEntries(), (Names{"15180.TXT", "15181.TXT"}));
    EXPECT_EQ(clock.waits, 1);
    EXPECT_EQ(ReadFile(Mail("15180.TXT")), Expected("NOCALL", "0", "0", "0", "00:00:00"));
    EXPECT_EQ(ReadFile(Mail("15181.TXT")), Expected("NOCALL", "0", "0", "0", "00:00:01"));
}

TEST_F(KillerReport, NeverReplacesAFileOfTheTerminalProgram) {
    WriteFile(Mail("15180.TXT"), "the terminal's own");
    ASSERT_TRUE(hk.WriteKillerReport("NoCall"));
    EXPECT_EQ(ReadFile(Mail("15180.TXT")), "the terminal's own");
    EXPECT_EQ(MailEntries(), (Names{"15180.TXT", "15181.TXT"}));
}

TEST_F(KillerReport, FailsAndLeavesNothingWithoutAMailFolder) {
    ::rmdir(settings.MailPath.c_str());
    EXPECT_FALSE(hk.WriteKillerReport("NoCall"));
    EXPECT_FALSE(FolderExists(settings.MailPath));
}

TEST_F(KillerReport, FailsAndLeavesNoHalfMessageOnAFullDisk) {
    TinyDisk disk(settings.MailPath, "4k");
    SKIP_UNLESS_MOUNTED(disk);
    WriteFile(Mail("filler"), std::string(4096, 'f'));
    EXPECT_FALSE(hk.WriteKillerReport("NoCall"));
    EXPECT_EQ(MailEntries(), Names{"filler"});
}

TEST_F(HousekeepingTest, AnInformationMessageNamesTheSelectedEntry) {
    clock.Set({1996, 5, 20, 10, 30, 0});
    Put(Decode("a.inf"));
    Put(Decode("b.inf"));
    hk.ScanInfoFiles();
    hk.SSFile1.Select(1);
    hk.InfoLines = {"  indented", "", "last"};
    ASSERT_TRUE(hk.WriteInfoMessage("NoCall"));
    EXPECT_EQ(ReadFile(Mail("1ED1A3A8.TXT")),
              Lines({"N", "NOCALL", "SYSTEM", "", "Text of 7Plus Info file", "",
                     "InfoFile:    b.inf", "", "  indented", "", "last"}));
}

}  // namespace
}  // namespace tarvex::test
