// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/IniFile.h"
#include "platform/SystemFiles.h"
#include "support/RealFaults.h"
#include "support/ScopedUmask.h"
#include "support/TempDir.h"

namespace tarvex::test {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Checks reading and writing single keys of an INI file, on real files. The syntax tests are
// tables: a case's bytes are written to the file, one read or write is made, and the value or the
// whole file is compared. A write may change only the key's value or add a missing line or
// section, so comparing the whole file also shows that the other lines stayed. Further tests chain
// several writes, read results back, and make writes fail through a missing folder, a pipe,
// missing rights or a full disk, where the old content must survive.
constexpr const char* kIniName = "Tarvex.ini";

// Follows links and drops the file type from the mode: a regular file's 0100604 becomes 0604. The
// set-id and sticky bits are kept, so a stray one would fail a comparison.
mode_t PermissionBits(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// ---- Reading -------------------------------------------------------------------------------

struct ReadCase {
    const char* name;
    // A std::string and not a C string, because some contents hold a NUL byte. Such a literal
    // needs its length spelled out, or it would end at the NUL.
    std::string content;
    const char* section;
    const char* key;
    std::string expected;  // read with the default "<default>"
};

// The lines first: CR, LF and CR LF all end a line. A section's name runs from "[" to the first
// "]", without its outer blanks and regardless of letter case, and text after the bracket is
// ignored. "[Opt]ions]" is therefore section "Opt". A key counts only inside a section and only
// with a "=" on its line; lines starting with ";" are comments. Of duplicate sections or keys the
// first counts, and a key missing from the first section is not looked for in the second.
TEST(ReadIniString, FollowsTheProfileSyntax) {
    // Longer than the 99 bytes a read returns at most, so the cut shows.
    const std::string x120(120, 'x');
    // The values: outer blanks go first, then one pair of equal quotes, then all beyond 99 bytes.
    // So " c:\dl " in quotes keeps its inner blanks, and ""a"" becomes "a" with one pair left. The
    // order matters for a long quoted value: 120 letters in quotes give 99 letters, while cutting
    // first would leave the opening quote and 98 letters. A lone or mismatched quote is part of
    // the value. The 29 given for the content with a NUL is its full length: 11 bytes of section
    // line, 9 of "YourCall=", 7 of value and 2 of line end.
    const std::vector<ReadCase> cases = {
        {"plain", "[Options]\r\nYourCall=DL1ABC\r\n", "Options", "YourCall", "DL1ABC"},
        {"LF line ends", "[Options]\nYourCall=DL1ABC\nRunMode=2\n", "Options", "RunMode", "2"},
        {"CR-only line ends", "[Options]\rYourCall=DL1ABC\rRunMode=2\r", "Options", "RunMode", "2"},
        {"a CR alone ends a line", "[Options]\r\nYourCall=a\rRunMode=2\r\n", "Options", "RunMode",
         "2"},
        {"last line without line end", "[Options]\r\nRunMode=2", "Options", "RunMode", "2"},
        {"section in other case", "[OPTIONS]\r\nYourCall=a\r\n", "Options", "YourCall", "a"},
        {"key in other case", "[Options]\r\nyourcall=a\r\n", "Options", "YourCall", "a"},
        {"blanks in brackets", "[ \tKill Times \t]\r\nKillInfoTime=7\r\n", "Kill Times",
         "KillInfoTime", "7"},
        {"blanks inside a name count", "[KillTimes]\r\nKillInfoTime=7\r\n", "Kill Times",
         "KillInfoTime", "<default>"},
        {"blanks around key and value", "[Options]\r\n \tYourCall \t= \tDL1ABC \t\r\n", "Options",
         "YourCall", "DL1ABC"},
        {"blanks inside a value stay", "[Kill Times]\r\nKillInfoTime = 10  days\r\n", "Kill Times",
         "KillInfoTime", "10  days"},
        {"blank line before the section", "\r\n[Options]\r\nRunMode=1\r\n", "Options", "RunMode",
         "1"},
        {"section line with leading blanks", "  [Options]\r\nRunMode=1\r\n", "Options", "RunMode",
         "1"},
        {"text after the bracket", "[Options] old\r\nRunMode=1\r\n", "Options", "RunMode", "1"},
        {"name ends at the first bracket", "[Opt]ions]\r\nRunMode=1\r\n", "Opt", "RunMode", "1"},
        {"not the name up to the last bracket", "[Opt]ions]\r\nRunMode=1\r\n", "Opt]ions",
         "RunMode", "<default>"},
        {"bracket without its pair is no section", "[Options\r\nRunMode=1\r\n", "Options",
         "RunMode", "<default>"},
        {"double quotes removed", "[Options]\r\nYourCall=\"DL1ABC\"\r\n", "Options", "YourCall",
         "DL1ABC"},
        {"single quotes removed", "[Options]\r\nYourCall='DL1ABC'\r\n", "Options", "YourCall",
         "DL1ABC"},
        {"quotes inside blanks removed", "[Files Options]\r\nMovedPath = \" c:\\dl \" \r\n",
         "Files Options", "MovedPath", " c:\\dl "},
        {"only one pair removed", "[Options]\r\nYourCall=\"\"a\"\"\r\n", "Options", "YourCall",
         "\"a\""},
        {"empty quotes", "[Options]\r\nYourCall=\"\"\r\n", "Options", "YourCall", ""},
        {"a value ends at a NUL byte", std::string("[Options]\r\nYourCall=DL1\0ABC\r\n", 29),
         "Options", "YourCall", "DL1"},
        {"quotes are judged before the NUL byte",
         std::string("[Options]\r\nYourCall=\"DL1\0\"\r\n", 28), "Options", "YourCall", "\"DL1"},
        {"lone opening quote stays", "[Options]\r\nYourCall=\"DL1ABC\r\n", "Options", "YourCall",
         "\"DL1ABC"},
        {"lone closing quote stays", "[Options]\r\nYourCall=DL1ABC'\r\n", "Options", "YourCall",
         "DL1ABC'"},
        {"mismatched quotes stay", "[Options]\r\nYourCall=\"DL1ABC'\r\n", "Options", "YourCall",
         "\"DL1ABC'"},
        {"a single quote character stays", "[Options]\r\nYourCall=\"\r\n", "Options", "YourCall",
         "\""},
        {"quotes not at both ends stay", "[Options]\r\nYourCall=\"a\" b\r\n", "Options", "YourCall",
         "\"a\" b"},
        {"value holding =", "[Files Options]\r\nInfoPattern=a=b\r\n", "Files Options",
         "InfoPattern", "a=b"},
        {"backslashes are plain bytes", "[Files Options]\r\nMovedPath=c:\\wfwg\\apps\r\n",
         "Files Options", "MovedPath", "c:\\wfwg\\apps"},
        {"bytes are not converted", "[Options]\r\nYourCall=\xC4\xD6\xFF\r\n", "Options", "YourCall",
         "\xC4\xD6\xFF"},
        {"nothing after =", "[Options]\r\nRunMode=\r\n", "Options", "RunMode", ""},
        {"only blanks after =", "[Options]\r\nRunMode=  \t\r\n", "Options", "RunMode", ""},
        {"120 bytes cut to 99", "[Files Options]\r\nMovedPath=" + x120 + "\r\n", "Files Options",
         "MovedPath", x120.substr(0, 99)},
        {"quotes removed before the cut", "[Files Options]\r\nMovedPath=\"" + x120 + "\"\r\n",
         "Files Options", "MovedPath", x120.substr(0, 99)},
        {"99 bytes whole", "[Files Options]\r\nMovedPath=" + x120.substr(0, 99) + "\r\n",
         "Files Options", "MovedPath", x120.substr(0, 99)},
        {"key before any section", "RunMode=1\r\n[Options]\r\nYourCall=a\r\n", "Options", "RunMode",
         "<default>"},
        {"key in another section", "[Options]\r\n[Kill Options]\r\nRunMode=1\r\n", "Options",
         "RunMode", "<default>"},
        {"missing section", "[Options]\r\nRunMode=1\r\n", "Kill Times", "KillInfoTime",
         "<default>"},
        {"missing key", "[Options]\r\nRunMode=1\r\n", "Options", "YourCall", "<default>"},
        {"first key of a name counts", "[Options]\r\nRunMode=1\r\nrunmode=2\r\n", "Options",
         "RunMode", "1"},
        {"first section of a name counts", "[Options]\r\nRunMode=1\r\n[options]\r\nRunMode=2\r\n",
         "Options", "RunMode", "1"},
        {"a duplicate section is never looked at",
         "[Options]\r\nRunMode=1\r\n[Options]\r\nYourCall=a\r\n", "Options", "YourCall",
         "<default>"},
        {"comment is no key", "[Options]\r\n;RunMode=1\r\n", "Options", "RunMode", "<default>"},
        {"indented comment is no key", "[Options]\r\n  ;RunMode=1\r\n", "Options", "RunMode",
         "<default>"},
        {"commented-out section", ";[Options]\r\nRunMode=1\r\n", "Options", "RunMode", "<default>"},
        {"line without = is no key", "[Options]\r\nRunMode\r\nRunMode 2\r\n", "Options", "RunMode",
         "<default>"},
        {"byte-order mark", "\xEF\xBB\xBF[Options]\r\nRunMode=1\r\n", "Options", "RunMode", "1"},
        {"empty file", "", "Options", "RunMode", "<default>"},
        // A carriage return ends a line as a line feed does.
        {"CR line ends, first key", "[Options]\rYourCall=DL1ABC\rRunMode=2\r", "Options",
         "YourCall", "DL1ABC"},
        {"CR CR LF line ends", "[Options]\r\r\nYourCall=DL1ABC\r\r\nRunMode=2\r\r\n", "Options",
         "RunMode", "2"},
        {"lone CR at the end", "[Options]\r\nRunMode=2\r", "Options", "RunMode", "2"},
        {"section after a CR", "[Options]\rRunMode=1\r[Kill Times]\rKillInfoTime=7", "Kill Times",
         "KillInfoTime", "7"},
    };
    TempDir dir;
    const std::string path = dir / kIniName;
    // The cases share one path, and each overwrites the content of the one before.
    for (const ReadCase& c : cases) {
        // Failures are reported with the case's name, since they all come from the same line of
        // the loop.
        SCOPED_TRACE(c.name);
        WriteFile(path, c.content);
        // The default is a text that no case holds as a value, so "key not found" and "key found
        // but empty" give different results: "<default>" against an empty string.
        EXPECT_EQ(ReadIniString(c.section, c.key, "<default>", path), c.expected);
    }
}

TEST(ReadIniString, DefaultIsCutLikeAValue) {
    TempDir dir;
    // No file is created here, so the default is what comes back, and it obeys the same limit: 120
    // bytes go in, 99 come out. A caller cannot get a longer text by way of the default.
    EXPECT_EQ(ReadIniString("Options", "YourCall", std::string(120, 'd'), dir / kIniName),
              std::string(99, 'd'));
}

// Every key of the settings file reads as the default when there is no file to read.
TEST(ReadIniString, NothingReadableGivesTheDefault) {
    TempDir dir;
    test::MakeFolder(dir / "folder.ini");
    // The pipe has no writer, so an ordinary open for reading would wait without end.
    ASSERT_EQ(::mkfifo((dir / "pipe.ini").c_str(), 0644), 0);  // must not block the read
    // Four ways to have nothing to read: no file, no folder, a folder in the file's place, and a
    // pipe in the file's place.
    const std::vector<std::string> paths = {dir / kIniName, dir / "missing/Tarvex.ini",
                                            dir / "folder.ini", dir / "pipe.ini"};
    // The same fourteen keys that BuildsTheSettingsFileFromNothing writes; a key added there
    // belongs here too.
    const std::vector<std::pair<const char*, const char*>> keys = {
        {"Options", "YourCall"},           {"Options", "RunMode"},
        {"Files Options", "InfoPattern"},  {"Files Options", "ArchPattern"},
        {"Files Options", "SplitPattern"}, {"Files Options", "MovedPath"},
        {"Kill Options", "Info2Message"},  {"Kill Options", "KillInfo"},
        {"Kill Options", "KillUnDecoded"}, {"Kill Options", "KillDecoded"},
        {"Kill Options", "MoveArchives"},  {"Kill Times", "KillInfoTime"},
        {"Kill Times", "KillUnDecTime"},   {"Kill Times", "KillDecodedTime"}};
    for (const std::string& path : paths) {
        for (const auto& [section, key] : keys) {
            SCOPED_TRACE(path + " " + key);
            // An empty result alone proves little, as an empty value would read the same. The
            // second call, with a default that is not empty, shows that the default was really
            // used.
            EXPECT_EQ(ReadIniString(section, key, "", path), "");
            EXPECT_EQ(ReadIniString(section, key, "dflt", path), "dflt");
        }
    }
}

// ---- Writing -------------------------------------------------------------------------------

struct WriteCase {
    const char* name;
    // The whole content of the file before the write, and in "after" the whole content expected
    // from it, down to blanks and line ends.
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

// Where a missing key goes: behind the last key line of its section, so before comments and blank
// lines that follow, or right behind the section line if the section has no keys. A missing
// section goes to the end of the file. New lines end in CR LF whatever the file uses, and a last
// line without an end gets one first: "[Options]\nYourCall=a" becomes
// "[Options]\nYourCall=a\r\nRunMode=2\r\n". A commented key or one before any section does not
// count as present, so a new line is added.
TEST(WriteIniString, ChangesOnlyWhatItMust) {
    // Where the key exists, only the bytes of its value change: the spelling of the key, the
    // blanks around "=" and behind the value, and the line end stay. Quotes count as part of the
    // old value and go with it, and a new value is written without adding any. The long value has
    // 100 bytes, one more than a read returns, which shows that writing has no such limit. With
    // duplicate keys or sections the first is written, the same one that reading finds.
    const std::vector<WriteCase> cases = {
        {"value replaced", "[Options]\r\nYourCall=OLD\r\nRunMode=2\r\n", "Options", "YourCall",
         "DL1ABC", "[Options]\r\nYourCall=DL1ABC\r\nRunMode=2\r\n"},
        {"spelling, blanks and line end of the key line kept",
         "[options]\n  yourcall \t= \tOLD \t\nRunMode=2\n", "Options", "YourCall", "DL1ABC",
         "[options]\n  yourcall \t= \tDL1ABC \t\nRunMode=2\n"},
        {"section found by its name in brackets with blanks", "[ kill times ]\r\nkillinfotime=3",
         "Kill Times", "KillInfoTime", "14", "[ kill times ]\r\nkillinfotime=14"},
        {"quoted value replaced with its quotes", "[Options]\r\nYourCall=\"OLD\"\r\n", "Options",
         "YourCall", "NEW", "[Options]\r\nYourCall=NEW\r\n"},
        {"empty value filled", "[Options]\r\nRunMode=\r\n", "Options", "RunMode", "2",
         "[Options]\r\nRunMode=2\r\n"},
        {"value emptied", "[Options]\r\nRunMode=2\r\n", "Options", "RunMode", "",
         "[Options]\r\nRunMode=\r\n"},
        {"CR line ends kept, a new line ends in CR LF", "[Options]\rYourCall=a\rRunMode=1\r",
         "Options", "YourCall", "b", "[Options]\rYourCall=b\rRunMode=1\r"},
        {"CR-only file gets its new key", "[Options]\rYourCall=a", "Options", "RunMode", "2",
         "[Options]\rYourCall=a\r\nRunMode=2\r\n"},
        {"value written unchanged", "[Options]\r\nYourCall=a\r\n", "Options", "YourCall",
         "\"quoted\" and  c:\\path ", "[Options]\r\nYourCall=\"quoted\" and  c:\\path \r\n"},
        {"long value written whole", "[Files Options]\r\n", "Files Options", "MovedPath",
         "0123456789012345678901234567890123456789012345678901234567890123456789"
         "012345678901234567890123456789",
         "[Files Options]\r\nMovedPath="
         "0123456789012345678901234567890123456789012345678901234567890123456789"
         "012345678901234567890123456789\r\n"},
        {"first of duplicate keys written",
         "[Options]\r\nRunMode=1\r\nRunMode=2\r\n[Options]\r\nRunMode=3\r\n", "Options", "RunMode",
         "4", "[Options]\r\nRunMode=4\r\nRunMode=2\r\n[Options]\r\nRunMode=3\r\n"},
        {"missing key after the last key line of the section",
         "[Options]\r\nYourCall=a\r\n; note\r\n\r\n[Files Options]\r\nInfoPattern=*.inf\r\n",
         "Options", "RunMode", "2",
         "[Options]\r\nYourCall=a\r\nRunMode=2\r\n; note\r\n\r\n[Files Options]\r\n"
         "InfoPattern=*.inf\r\n"},
        {"missing key goes to the first of duplicate sections",
         "[Options]\r\nYourCall=a\r\n[Options]\r\nYourCall=b\r\n", "Options", "RunMode", "2",
         "[Options]\r\nYourCall=a\r\nRunMode=2\r\n[Options]\r\nYourCall=b\r\n"},
        {"missing key in a section without keys",
         "[Options]\r\n; no keys yet\r\nYourCall\r\n[Kill Options]\r\nKillInfo=0\r\n", "Options",
         "RunMode", "2",
         "[Options]\r\nRunMode=2\r\n; no keys yet\r\nYourCall\r\n[Kill Options]\r\nKillInfo=0\r\n"},
        {"commented key is not replaced", "[Options]\r\n;RunMode=1\r\n", "Options", "RunMode", "2",
         "[Options]\r\nRunMode=2\r\n;RunMode=1\r\n"},
        {"key before any section is not replaced", "RunMode=1\r\n[Options]\r\n", "Options",
         "RunMode", "2", "RunMode=1\r\n[Options]\r\nRunMode=2\r\n"},
        {"line end added before a new key after the last line", "[Options]\nYourCall=a", "Options",
         "RunMode", "2", "[Options]\nYourCall=a\r\nRunMode=2\r\n"},
        {"CR line ends kept", "[Options]\rYourCall=a\rRunMode=2\r", "Options", "RunMode", "4",
         "[Options]\rYourCall=a\rRunMode=4\r"},
        {"CR CR LF line ends kept", "[Options]\r\r\nRunMode=2\r\r\n", "Options", "RunMode", "4",
         "[Options]\r\r\nRunMode=4\r\r\n"},
        {"missing section appended", "[Options]\nRunMode=2\n\n; end\n", "Kill Times",
         "KillInfoTime", "7", "[Options]\nRunMode=2\n\n; end\n[Kill Times]\r\nKillInfoTime=7\r\n"},
        {"line end added before a new section", "[Options]\r\nRunMode=2", "Kill Times",
         "KillInfoTime", "7", "[Options]\r\nRunMode=2\r\n[Kill Times]\r\nKillInfoTime=7\r\n"},
        {"a longer name is another section", "[Options2]\r\nRunMode=2\r\n", "Options", "RunMode",
         "3", "[Options2]\r\nRunMode=2\r\n[Options]\r\nRunMode=3\r\n"},
        {"empty file", "", "Options", "YourCall", "NoCall", "[Options]\r\nYourCall=NoCall\r\n"},
        {"byte-order mark kept", "\xEF\xBB\xBF[Options]\r\nRunMode=1\r\n", "Options", "RunMode",
         "2", "\xEF\xBB\xBF[Options]\r\nRunMode=2\r\n"},
        {"byte-order mark alone", "\xEF\xBB\xBF", "Options", "RunMode", "2",
         "\xEF\xBB\xBF[Options]\r\nRunMode=2\r\n"},
        {"other bytes kept", "[Options]\r\nYourCall=\xC4\r\nStray\r\r\n\t\r\n", "Options",
         "RunMode", "\xD6", "[Options]\r\nYourCall=\xC4\r\nRunMode=\xD6\r\nStray\r\r\n\t\r\n"},
    };
    TempDir dir;
    const std::string path = dir / kIniName;
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(path, c.before);
        // The status must report success as well; the comparison below then finds even a single
        // byte changed elsewhere.
        EXPECT_TRUE(WriteIniString(c.section, c.key, c.value, path));
        EXPECT_EQ(ReadFile(path), c.after);
    }
}

TEST(WriteIniString, WhatIsWrittenReadsBack) {
    // These values survive the round trip because none has outer blanks or a pair of quotes, which
    // a read would strip, and none exceeds 99 bytes; the last one is exactly that long.
    const std::vector<std::string> values = {"DL1ABC",
                                             "",
                                             "c:\\wfwg\\apps\\qortam\\download",
                                             "*.7*;*.p*;*.err;*.cor",
                                             "a=b;c",
                                             "10 days",
                                             "\xC4\xD6\xDC\xE4",
                                             "x",
                                             std::string(99, 'v')};
    TempDir dir;
    const std::string path = dir / kIniName;
    // A second section holds the same key, so a write or read that missed the section would be
    // noticed.
    WriteFile(path, "[Options]\r\nYourCall=old\r\n[Other]\r\nYourCall=other\r\n");
    // The file is not reset between the values. Each write replaces the value before it, so the
    // empty one has to be written over a filled one and then filled again.
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(WriteIniString("Options", "YourCall", value, path));
        EXPECT_EQ(ReadIniString("Options", "YourCall", "", path), value);
        // Checked after each write, so the trace names the value that spilled over into the other
        // section.
        EXPECT_EQ(ReadIniString("Other", "YourCall", "", path), "other");
    }
}

// The fourteen keys written in their order into no file give the settings file's own layout.
TEST(WriteIniString, BuildsTheSettingsFileFromNothing) {
    TempDir dir;
    const std::string path = dir / kIniName;
    // The order is part of the test: new keys go behind the last key of their section and new
    // sections to the end, so the order of the calls becomes the order of the lines.
    const std::vector<std::vector<const char*>> writes = {
        {"Options", "YourCall", "NoCall"},
        {"Options", "RunMode", "2"},
        {"Files Options", "InfoPattern", "*.inf"},
        {"Files Options", "ArchPattern", "*.a*;*.zip;*.exe"},
        {"Files Options", "SplitPattern", "*.7*;*.p*;*.err;*.cor"},
        {"Files Options", "MovedPath", "c:\\wfwg\\apps\\qortam\\download"},
        {"Kill Options", "Info2Message", "0"},
        {"Kill Options", "KillInfo", "0"},
        {"Kill Options", "KillUnDecoded", "0"},
        {"Kill Options", "KillDecoded", "0"},
        {"Kill Options", "MoveArchives", "0"},
        {"Kill Times", "KillInfoTime", "7"},
        {"Kill Times", "KillUnDecTime", "90"},
        {"Kill Times", "KillDecodedTime", "3"}};
    // Each row is section, key and value. The first call finds no file and creates it, and the
    // others add to it.
    for (const auto& w : writes) ASSERT_TRUE(WriteIniString(w[0], w[1], w[2], path)) << w[1];
    // Sections follow each other without blank lines, there are no blanks around "=", and the last
    // line is ended too.
    EXPECT_EQ(ReadFile(path),
              "[Options]\r\nYourCall=NoCall\r\nRunMode=2\r\n"
              "[Files Options]\r\nInfoPattern=*.inf\r\nArchPattern=*.a*;*.zip;*.exe\r\n"
              "SplitPattern=*.7*;*.p*;*.err;*.cor\r\nMovedPath=c:\\wfwg\\apps\\qortam\\download\r\n"
              "[Kill Options]\r\nInfo2Message=0\r\nKillInfo=0\r\nKillUnDecoded=0\r\n"
              "KillDecoded=0\r\nMoveArchives=0\r\n"
              "[Kill Times]\r\nKillInfoTime=7\r\nKillUnDecTime=90\r\nKillDecodedTime=3\r\n");
}

// A settings file as a Windows editor leaves it: other writers' sections and comments, mixed
// letter case, blanks around "=".
const std::string kWindowsFile =
    "; TARVEX settings, edited by hand\r\n"
    "[options]\r\n"
    "YOURCALL = DL1ABC\r\n"
    "RunMode = 1\r\n"
    "\r\n"
    "[Printer]\r\n"
    "; the terminal program's own\r\n"
    "Port=LPT1:\r\n"
    "RunMode=9\r\n"
    "\r\n"
    "[Files Options]\r\n"
    "InfoPattern = *.inf\r\n"
    "ArchPattern = *.a*;*.zip;*.exe\r\n"
    "SplitPattern = *.7*;*.p*;*.err;*.cor\r\n"
    "movedpath = \"d:\\archive\"\r\n"
    "\r\n"
    "[KILL OPTIONS]\r\n"
    "Info2Message = 0\r\n"
    "KillInfo = 1\r\n"
    "KillUnDecoded = 1\r\n"
    "KillDecoded = 0\r\n"
    "MoveArchives = 0\r\n"
    "\r\n"
    "[Colors]\r\n"
    "Background=192 192 192\r\n";

TEST(WriteIniString, KeepsAWindowsFileByteForByte) {
    TempDir dir;
    const std::string path = dir / kIniName;
    WriteFile(path, kWindowsFile);
    // The section and key are spelled differently here than in the file, so these reads depend on
    // ignoring letter case.
    EXPECT_EQ(ReadIniString("Options", "YourCall", "", path), "DL1ABC");
    // The file also has RunMode=9 under [Printer]; the answer 1 shows that the section is
    // respected.
    EXPECT_EQ(ReadIniString("Options", "RunMode", "", path), "1");
    // The file holds this value in quotes, and reading takes them off.
    EXPECT_EQ(ReadIniString("Files Options", "MovedPath", "", path), "d:\\archive");
    EXPECT_EQ(ReadIniString("Kill Options", "KillInfo", "", path), "1");
    // The file has no such section yet, so this is the default; the writes below create the
    // section.
    EXPECT_EQ(ReadIniString("Kill Times", "KillInfoTime", "", path), "");

    ASSERT_TRUE(WriteIniString("Options", "YourCall", "DK0XYZ", path));
    ASSERT_TRUE(WriteIniString("Options", "RunMode", "3", path));
    ASSERT_TRUE(WriteIniString("Files Options", "MovedPath", "e:\\moved", path));
    ASSERT_TRUE(WriteIniString("Kill Options", "KillInfo", "0", path));
    // Appends the section together with its first key. The next two writes find it and only add
    // lines.
    ASSERT_TRUE(WriteIniString("Kill Times", "KillInfoTime", "7", path));
    ASSERT_TRUE(WriteIniString("Kill Times", "KillUnDecTime", "90", path));
    ASSERT_TRUE(WriteIniString("Kill Times", "KillDecodedTime", "3", path));

    // The expectation is built from the original text by a handful of edits, so all that is not
    // edited here must come out unchanged.
    std::string expected = kWindowsFile;
    // Replaces the first match only. The assertion guards against a search text that no longer
    // occurs in the sample; it returns from the lambda and not from the test, but still marks the
    // test as failed.
    auto change = [&expected](const std::string& from, const std::string& to) {
        const auto at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    };
    change("YOURCALL = DL1ABC", "YOURCALL = DK0XYZ");
    // With blanks around "=" this matches only the line under [options]; the printer's line reads
    // "RunMode=9".
    change("RunMode = 1", "RunMode = 3");
    // The quotes disappear with the old value, while the lower-case key and the blanks stay.
    change("movedpath = \"d:\\archive\"", "movedpath = e:\\moved");
    change("KillInfo = 1", "KillInfo = 0");
    // New lines are written without blanks around "=", although the rest of this file has them.
    // The sample ends in CR LF, so no extra line end is needed before the section.
    expected += "[Kill Times]\r\nKillInfoTime=7\r\nKillUnDecTime=90\r\nKillDecodedTime=3\r\n";
    EXPECT_EQ(ReadFile(path), expected);
    // The other program's key of the same name must have kept its value.
    EXPECT_EQ(ReadIniString("Printer", "RunMode", "", path), "9");
}

TEST(WriteIniString, KeepsOtherSectionsInTheirOrderAndAppendsAMissingOne) {
    TempDir dir;
    const std::string path = dir / kIniName;
    // Foreign sections stand between the known ones, so sorting or regrouping on a write would be
    // noticed.
    const std::string before =
        "[Options]\r\nYourCall=DL1ABC\r\nRunMode=2\r\n"
        "[Zeta]\r\nz=1\r\n"
        "[Files Options]\r\nInfoPattern=*.inf\r\n"
        "[Alpha]\r\na=1\r\n"
        "[Kill Options]\r\nKillInfo=0\r\n";
    WriteFile(path, before);
    // The first write appends the missing section at the end, behind [Kill Options]; the second
    // must find it there and not append another.
    ASSERT_TRUE(WriteIniString("Kill Times", "KillInfoTime", "14", path));
    ASSERT_TRUE(WriteIniString("Kill Times", "KillUnDecTime", "90", path));
    // Going back to the first section after the file has grown shows that a later write leaves the
    // appended lines alone.
    ASSERT_TRUE(WriteIniString("Options", "RunMode", "4", path));
    std::string expected = before + "[Kill Times]\r\nKillInfoTime=14\r\nKillUnDecTime=90\r\n";
    // 9 is the length of "RunMode=2", so just that text is swapped for one of equal length.
    expected.replace(expected.find("RunMode=2"), 9, "RunMode=4");
    EXPECT_EQ(ReadFile(path), expected);
}

// The new content goes into a new file renamed over the old one: a second name of the old
// file still shows the old content, the permission bits stay, and no temporary file is left.
TEST(WriteIniString, ReplacesTheFileAsAWholeKeepingItsPermissions) {
    TempDir dir;
    const std::string path = dir / kIniName;
    const std::string before = "[Options]\r\nRunMode=2\r\n";
    WriteFile(path, before);
    // An unusual mode that the common umask would not give a new file, so it must have been copied
    // from the old one.
    ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
    // A hard link keeps the old inode reachable under a second name. Writing into the file in
    // place would change what both names show.
    ASSERT_EQ(::link(path.c_str(), (dir / "old-link").c_str()), 0);

    ASSERT_TRUE(WriteIniString("Options", "RunMode", "3", path));
    EXPECT_EQ(ReadFile(path), "[Options]\r\nRunMode=3\r\n");
    EXPECT_EQ(ReadFile(dir / "old-link"), before);
    EXPECT_EQ(PermissionBits(path), 0604u);
    // Names compare by byte value, so the capital "T" comes before the small "o".
    EXPECT_EQ(test::FolderEntries(dir.path()), (std::vector<std::string>{kIniName, "old-link"}));
}

TEST(WriteIniString, CreatesAMissingFile) {
    TempDir dir;
    const std::string path = dir / kIniName;
    // Fixes the outcome whatever the caller's umask is: 0666 without the bits of 022 gives 0644.
    const ScopedUmask mask(022);
    // With no file there are no old permission bits to keep, so the mask decides.
    const FileStatus written = WriteIniString("Options", "YourCall", "NoCall", path);
    ASSERT_TRUE(written);
    EXPECT_EQ(ReadFile(path), "[Options]\r\nYourCall=NoCall\r\n");
    EXPECT_EQ(PermissionBits(path), 0644u);
}

// ---- Failing writes ------------------------------------------------------------------------

TEST(WriteIniString, FailsWhenTheFolderIsMissing) {
    TempDir dir;
    const std::string path = dir / "missing/Tarvex.ini";
    EXPECT_FALSE(WriteIniString("Options", "RunMode", "2", path));
    // The write must not create the folder on its way to failing.
    EXPECT_FALSE(PathExists(dir / "missing"));
}

TEST(WriteIniString, NeverReplacesWhatIsNoRegularFile) {
    TempDir dir;
    test::MakeFolder(dir / "folder.ini");
    // A file inside shows that the folder was neither emptied nor replaced.
    WriteFile(dir / "folder.ini/inside", "kept");
    ASSERT_EQ(::mkfifo((dir / "pipe.ini").c_str(), 0644), 0);
    for (const char* name : {"folder.ini", "pipe.ini"}) {
        SCOPED_TRACE(name);
        // For the pipe this also checks that the write does not block: it needs the old content
        // before it can change a line, and opening a pipe to read would wait for a writer.
        EXPECT_FALSE(WriteIniString("Options", "RunMode", "2", dir / name));
    }
    EXPECT_EQ(ReadFile(dir / "folder.ini/inside"), "kept");
    struct stat st {};
    // lstat looks at the entry itself. A rename over the pipe would succeed and leave a regular
    // file here, so the type has to be checked and not just that the name exists.
    ASSERT_EQ(::lstat((dir / "pipe.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(test::FolderEntries(dir.path()),
              (std::vector<std::string>{"folder.ini", "pipe.ini"}));
}

struct RightsCase {
    const char* name;
    bool folderWritable;  // by the unprivileged user
    mode_t fileMode;      // the file belongs to the unprivileged user
    // The result expected; where it is false, the content and mode must also be unchanged.
    bool written;
};

// Root writes anything, so these run the write as an unprivileged user.
TEST(WriteIniString, FailsWithoutWriteRightsLeavingTheFileAsItWas) {
    if (!test::RunningAsRoot()) GTEST_SKIP() << "needs root to switch to an unprivileged user";
    // The second case needs a check of its own in the write: renaming over a file asks for rights
    // on the folder and not on the file, so without that check the read-only file would be
    // replaced. In the third case the file may be written, but no new file can be made beside it.
    // In the last the old content cannot be read, and writing anyway would lose its other keys.
    const std::vector<RightsCase> cases = {
        {"writable file in a writable folder", true, 0644, true},
        {"read-only file in a writable folder", true, 0444, false},
        {"writable file in a read-only folder", false, 0644, false},
        {"unreadable file is not overwritten", true, 0200, false},
    };
    for (const RightsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder per case, as owners and modes differ from case to case.
        TempDir dir;
        // The unprivileged user must be able to pass through this folder, or all cases would fail
        // for the wrong reason.
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        const std::string folder = dir / "terminal";
        test::MakeFolder(folder);
        const std::string path = folder + "/" + kIniName;
        const std::string before = "[Options]\r\nRunMode=2\r\n";
        WriteFile(path, before);
        // Root does all the preparation, since the unprivileged user could not give files away.
        ASSERT_EQ(::chown(path.c_str(), test::kNobodyId, test::kNobodyId), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.fileMode), 0);
        // Otherwise the folder stays with root, and the unprivileged user cannot create or rename
        // anything in it.
        if (c.folderWritable) {
            ASSERT_EQ(::chown(folder.c_str(), test::kNobodyId, test::kNobodyId), 0);
        }

        // The outer optional is empty if the switch of user failed. That must not be taken for a
        // refused write, which is the false inside it.
        const std::optional<bool> written =
            test::RunAsNobody([&] { return WriteIniString("Options", "RunMode", "3", path).ok(); });
        ASSERT_TRUE(written.has_value()) << "could not run as the unprivileged user";
        EXPECT_EQ(*written, c.written);
        // Read as root again, so this works even for the file with mode 0200.
        EXPECT_EQ(ReadFile(path), c.written ? "[Options]\r\nRunMode=3\r\n" : before);
        // Holds for the successful case too: the replacement takes over the mode 0644.
        EXPECT_EQ(PermissionBits(path), c.fileMode);
        // No temporary file may stay behind, whether the write failed early or went through.
        EXPECT_EQ(test::FolderEntries(folder), std::vector<std::string>{kIniName});
    }
}

TEST(WriteIniString, FailsOnAFullDiskLeavingTheFileAsItWas) {
    if (!test::RunningAsRoot()) GTEST_SKIP() << "needs root to mount a tiny tmpfs";
    TempDir dir;
    test::TinyDisk disk(dir / "disk");
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    const std::string path = disk.folder() + "/" + kIniName;
    const std::string before = "[Options]\r\nYourCall=DL1ABC\r\nRunMode=2\r\n";
    // Written while there is still room; Fill() then takes up the rest of the disk.
    WriteFile(path, before);
    // Ends the test if filling fails, because on a disk with space left the write would rightly
    // succeed.
    ASSERT_NO_FATAL_FAILURE(disk.Fill());

    // The new content is no longer than the old, yet it goes into a new file that needs room of
    // its own beside the old one. Writing in place might have succeeded here, but could not keep
    // the old content if it failed halfway.
    EXPECT_FALSE(WriteIniString("Options", "RunMode", "3", path));
    EXPECT_EQ(ReadFile(path), before);
    // The unfinished new file must be gone, or it would go on holding a name on the full disk.
    EXPECT_EQ(test::FolderEntries(disk.folder()),
              (std::vector<std::string>{kIniName, test::TinyDisk::kFillerName}));
}

}  // namespace
}  // namespace tarvex::test
