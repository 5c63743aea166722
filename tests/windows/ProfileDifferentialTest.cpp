// SPDX-License-Identifier: GPL-3.0-or-later
// ReadIniString and WriteIniString against the system's own profile functions, on files the
// terminal programs' users and editors make. What is compared is what each side reads: the
// system's functions rewrite files in their own way (Wine's drop blank lines).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/IniFile.h"
#include "platform/TextKinds.h"
#include "support/TempDir.h"

namespace tarvex::test {
namespace {

// Runs the program's profile reader and writer side by side with the Windows profile functions on
// one table of awkward files. The table holds no expected values: for reading, the system's answer
// is the expectation. For writing, both sides set the same key in their own copy of a file, and
// each copy is then read by the other side. Files get fresh names throughout, so an answer cached
// for an earlier file cannot leak into a later one.
struct Lookup {
    const char* section;
    const char* key;
};

// A file's content and the keys to read from it; what names the case in failure messages. bytes is
// a std::string because one case holds NUL bytes.
struct ProfileCase {
    const char* what;
    std::string bytes;
    std::vector<Lookup> lookups;
};

// Fresh names for every file: the system caches profile files by name and time stamp.
std::string FreshIni(const TempDir& dir) {
    // Shared by all the tests of the run, so a number is not used twice even though each test has
    // a directory of its own.
    static int counter = 0;
    return dir / ("case" + std::to_string(++counter) + ".ini");
}

// The program's text as the A functions take it.
std::string Ansi(const std::string& text) {
    return ToSystemBytes(text).bytes();
}

// What GetPrivateProfileStringA reads with the 100-byte buffer, in UTF-8.
std::string SystemRead(const char* section, const char* key, const std::string& path) {
    // Holds at most 99 bytes and the closing NUL; the system cuts a longer value to fit.
    char buffer[100];
    ::GetPrivateProfileStringA(Ansi(section).c_str(), Ansi(key).c_str(), "", buffer, sizeof buffer,
                               Ansi(path).c_str());
    return FromSystemBytes(SystemBytes(buffer)).bytes();
}

const std::string kLong(150, 'v');

std::vector<ProfileCase> Cases() {
    // A new row needs only the bytes and the lookups. A row with a NUL byte must also give its
    // length, since a plain literal would end at the first NUL: the 43 there is 11 for the section
    // line, 18 for YourCall and 14 for RunMode, line ends included.
    return {
        {"plain",
         "[Options]\r\nYourCall=dl1abc\r\nRunMode=2\r\n",
         {{"Options", "YourCall"}, {"Options", "RunMode"}, {"Options", "Missing"}}},
        {"blanks around names and values",
         "  [ Options ]  \r\n  YourCall  =  dl1abc  \r\nRunMode\t=\t1\t\r\n",
         {{"Options", "YourCall"}, {"Options", "RunMode"}}},
        {"letter case of sections and keys",
         "[options]\r\nyourcall=a\r\n[KILL OPTIONS]\r\nKILLINFO=1\r\n",
         {{"Options", "YourCall"}, {"Kill Options", "KillInfo"}}},
        {"duplicate keys and sections",
         "[Options]\r\nYourCall=first\r\nYourCall=second\r\n[Options]\r\nYourCall=third\r\n"
         "RunMode=3\r\n",
         {{"Options", "YourCall"}, {"Options", "RunMode"}}},
        {"keys before any section",
         "YourCall=none\r\n[Options]\r\nRunMode=1\r\n",
         {{"Options", "YourCall"}, {"Options", "RunMode"}}},
        {"LF line ends",
         "[Options]\nYourCall=lf\nRunMode=2\n",
         {{"Options", "YourCall"}, {"Options", "RunMode"}}},
        {"CR-only line ends",
         "[Options]\rYourCall=cr\rRunMode=2\r",
         {{"Options", "YourCall"}, {"Options", "RunMode"}}},
        {"a CR before a later LF",
         "[Options]\r\nYourCall=a\rRunMode=2\r\n",
         {{"Options", "YourCall"}, {"Options", "RunMode"}}},
        {"blank lines and comments",
         "\r\n\r\n[Options]\r\n\r\n; YourCall=comment\r\nYourCall=real\r\n\r\n",
         {{"Options", "YourCall"}}},
        {"quotes",
         "[Files Options]\r\nMovedPath=\"C:\\quoted path\"\r\nInfoPattern='*.inf'\r\n",
         {{"Files Options", "MovedPath"}, {"Files Options", "InfoPattern"}}},
        {"empty values and no equals sign",
         "[Options]\r\nYourCall=\r\nRunMode\r\n",
         {{"Options", "YourCall"}, {"Options", "RunMode"}}},
        {"the 99-byte cut",
         "[Files Options]\r\nMovedPath=C:\\" + kLong + "\r\nInfoPattern=" + std::string(99, 'i') +
             "\r\n",
         {{"Files Options", "MovedPath"}, {"Files Options", "InfoPattern"}}},
        {"a section line without its bracket",
         "[Options\r\nYourCall=x\r\n[Options]\r\nYourCall=y\r\n",
         {{"Options", "YourCall"}}},
        {"a NUL byte inside a value",
         std::string("[Options]\r\nYourCall=dl1\0abc\r\nRunMode=\"2\0\"\r\n", 43),
         {{"Options", "YourCall"}, {"Options", "RunMode"}}},
        {"an ANSI value",
         "[Files Options]\r\nMovedPath=C:\\Archiv \xe9t\xe9\r\n",
         {{"Files Options", "MovedPath"}}},
    };
}

TEST(ProfileDifferential, ReadsWhatTheSystemReads) {
    TempDir dir;
    for (const ProfileCase& c : Cases()) {
        // The lookups of a case share one file, as reading does not change it.
        const std::string path = FreshIni(dir);
        WriteFile(path, c.bytes);
        for (const Lookup& lookup : c.lookups)
            EXPECT_EQ(ReadIniString(lookup.section, lookup.key, "", path),
                      SystemRead(lookup.section, lookup.key, path))
                << c.what << ": [" << lookup.section << "] " << lookup.key;
    }
}

// Each side reads back what the other wrote, into every file of the table.
TEST(ProfileDifferential, EachReadsWhatTheOtherWrote) {
    TempDir dir;
    // The keys meet different situations: YourCall is mostly there already and has to be replaced,
    // RunMode and MovedPath are missing from some files, and the section Kill Times is in none of
    // them, so the writer has to add it.
    const std::vector<Lookup> writes = {{"Options", "YourCall"},
                                        {"Options", "RunMode"},
                                        {"Kill Times", "KillInfoTime"},
                                        {"Files Options", "MovedPath"}};
    for (const ProfileCase& c : Cases()) {
        for (const Lookup& write : writes) {
            // For example "new YourCall". The blank inside must survive the round trip, and the
            // text is plain ASCII, so it needs no conversion for the A function.
            const std::string value = std::string("new ") + write.key;
            // Both copies start from the same bytes and are made anew for every write, so a
            // difference comes from a single write and not from earlier ones.
            const std::string ours = FreshIni(dir);
            const std::string systems = FreshIni(dir);
            WriteFile(ours, c.bytes);
            WriteFile(systems, c.bytes);
            // A failed write ends the whole test, because the comparisons after it would say
            // nothing.
            ASSERT_TRUE(WriteIniString(write.section, write.key, value, ours)) << c.what;
            ASSERT_TRUE(::WritePrivateProfileStringA(write.section, write.key, value.c_str(),
                                                     Ansi(systems).c_str()))
                << c.what;
            ::WritePrivateProfileStringA(nullptr, nullptr, nullptr,
                                         Ansi(systems).c_str());  // flush the cache
            // Reads the case's own keys crosswise, so a write that damages or hides another entry
            // shows up as well.
            for (const Lookup& lookup : c.lookups) {
                const std::string where = std::string(c.what) + ", after setting " + write.key +
                                          ": [" + lookup.section + "] " + lookup.key;
                EXPECT_EQ(SystemRead(lookup.section, lookup.key, ours),
                          ReadIniString(lookup.section, lookup.key, "", systems))
                    << where;
            }
            // The loop compares the two sides only with each other and would pass if both lost the
            // value. It also skips a written key that the case does not look up, such as
            // KillInfoTime. So the new value itself is checked here in both directions.
            EXPECT_EQ(SystemRead(write.section, write.key, ours), value) << c.what;
            EXPECT_EQ(ReadIniString(write.section, write.key, "", systems), value) << c.what;
        }
    }
}

}  // namespace
}  // namespace tarvex::test
