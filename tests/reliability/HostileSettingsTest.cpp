// SPDX-License-Identifier: GPL-3.0-or-later
// Settings files that no setup dialog writes — huge values, bytes that are not text, odd
// patterns, day limits and run modes — through the whole start-up run. Each gives the
// behaviour the rules define for it, never a crash, and never a deletion the rules do not call
// for.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/SettingsFile.h"
#include "support/StartedProgram.h"
#include "support/Terminal.h"

namespace tarvex::test {
namespace {

const LocalDateTime kToday{2026, 6, 15, 12, 0, 0};

// The files of the terminal directory and their ages in days (-1: dated tomorrow).
const std::map<std::string, int> kDecodeFiles = {
    {"u0.7pl", 0},       {"u1.7pl", 1},     {"u2.7pl", 2}, {"u100.7pl", 100},
    {"ufuture.7pl", -1}, {"a200.zip", 200}, {"i0.inf", 0}, {"i30.inf", 30},
};
const std::map<std::string, int> kOldFiles = {{"o0.p01", 0}, {"o10.p01", 10}};

// What the first-run settings with every deletion switched on leave: parts older than 90
// days, decoded parts older than 3 and information files older than 7 are gone.
const Names kDecodeLeft = {"a200.zip", "i0.inf", "u0.7pl", "u1.7pl", "u2.7pl", "ufuture.7pl"};
const Names kOldLeft = {"o0.p01"};
const Names kNothingDeleted = {"a200.zip", "i0.inf",   "i30.inf", "u0.7pl",
                               "u1.7pl",   "u100.7pl", "u2.7pl",  "ufuture.7pl"};

struct HostileCase {
    const char* name;
    std::map<std::string, std::string> values = {};  // keys that differ from the good file
    Names decodeLeft = kDecodeLeft;
    Names oldLeft = kOldLeft;
    bool firstRun = false;
    bool ends = true;
    // Checks the one message the run leaves (nothing when the run leaves none).
    void (*message)(const std::string& text) = nullptr;
};

// The good file: a hidden run with the three deletion passes on; each case changes some keys.
std::string SettingsText(const std::string& terminal,
                         const std::map<std::string, std::string>& changed) {
    return SettingsFileText(With({{"YourCall", "dl1abc"},
                                  {"RunMode", "0"},
                                  {"MovedPath", terminal + "/archive"},
                                  {"KillInfo", "1"},
                                  {"KillUnDecoded", "1"},
                                  {"KillDecoded", "1"}},
                                 changed));
}

std::vector<HostileCase> Cases() {
    using namespace std::string_literals;
    return {
        {.name = "the good file"},
        {.name = "callsign of 5000 bytes",
         .values = {{"YourCall", std::string(5000, 'k')}},
         // Read as its first 99 bytes, like every value.
         .message =
             [](const std::string& text) {
                 EXPECT_TRUE(text.starts_with("N\r\n" + std::string(99, 'K') + "\r\nSYSTEM\r\n"));
             }},
        {.name = "archive folder of 5000 bytes",
         .values = {{"MovedPath", "/" + std::string(4999, 'm')}, {"MoveArchives", "1"}},
         .message =
             [](const std::string& text) {
                 EXPECT_NE(text.find("\r\n a200.zip  not moved: "), std::string::npos) << text;
             }},
        {.name = "patterns of 3000 bytes",
         .values = {{"SplitPattern", "*.7pl;" + std::string(3000, 'x')},
                    {"InfoPattern", std::string(3000, '*')}},
         // Each is read as its first 99 bytes: the parts' pattern still takes *.7pl and nothing
         // of 7plusold; 99 stars take every old file of 7decode as an information file.
         .decodeLeft = {"i0.inf", "u0.7pl", "u1.7pl", "u2.7pl", "ufuture.7pl"},
         .oldLeft = {"o0.p01", "o10.p01"}},
        {.name = "bytes that are not text",
         .values = {{"YourCall", "\x01\xff\xfe\x80 \x7f"s + '\0' + "x"},
                    {"SplitPattern", "\xff\xfe*"}},
         // The parts' pattern matches no name here.
         .decodeLeft = {"a200.zip", "i0.inf", "u0.7pl", "u1.7pl", "u100.7pl", "u2.7pl",
                        "ufuture.7pl"},
         .oldLeft = {"o0.p01", "o10.p01"},
         .message =
             [](const std::string& text) {
                 // Not UTF-8: upper-cased as code page 1252 does, ÿ to Ÿ and þ to Þ; the value
                 // ends at its NUL byte.
                 EXPECT_TRUE(text.starts_with("N\r\n\x01\x9f\xde\x80 \x7f\r\nSYSTEM\r\n"));
             }},
        {.name = "pattern * for the parts",
         // Every old visible file of 7decode and 7plusold is then a part: the archive too.
         .values = {{"SplitPattern", "*"}},
         .decodeLeft = {"i0.inf", "u0.7pl", "u1.7pl", "u2.7pl", "ufuture.7pl"}},
        {.name = "empty pattern for the parts",
         .values = {{"SplitPattern", ""}},
         .decodeLeft = {"a200.zip", "i0.inf", "u0.7pl", "u1.7pl", "u100.7pl", "u2.7pl",
                        "ufuture.7pl"},
         .oldLeft = {"o0.p01", "o10.p01"}},
        {.name = "pattern ;; for the parts",
         .values = {{"SplitPattern", ";;"}, {"InfoPattern", " ; "}},
         .decodeLeft = kNothingDeleted,
         .oldLeft = {"o0.p01", "o10.p01"}},
        {.name = "day limit -5",
         // Every age of today or before is greater than -5: every part goes but tomorrow's.
         .values = {{"KillUnDecTime", "-5"}},
         .decodeLeft = {"a200.zip", "i0.inf", "ufuture.7pl"}},
        {.name = "day limit 1e9",
         // The number the text starts with is 1; no exponent is read.
         .values = {{"KillUnDecTime", "1e9"}},
         .decodeLeft = {"a200.zip", "i0.inf", "u0.7pl", "u1.7pl", "ufuture.7pl"}},
        {.name = "day limit nan",
         // No number at the start: 0 days, so every part from before today goes.
         .values = {{"KillUnDecTime", "nan"}},
         .decodeLeft = {"a200.zip", "i0.inf", "u0.7pl", "ufuture.7pl"}},
        {.name = "day limit of 99 nines",
         .values = {{"KillUnDecTime", std::string(3000, '9')}},
         .decodeLeft = {"a200.zip", "i0.inf", "u0.7pl", "u1.7pl", "u100.7pl", "u2.7pl",
                        "ufuture.7pl"}},
        {.name = "run mode 32768",
         // Out of the 16-bit range: the first-run path, which deletes nothing.
         .values = {{"RunMode", "32768"}},
         .decodeLeft = kNothingDeleted,
         .oldLeft = {"o0.p01", "o10.p01"},
         .firstRun = true,
         .ends = false},
        {.name = "run mode -1",
         // A value outside 0 to 4: the passes run and the window stays open.
         .values = {{"RunMode", "-1"}},
         .ends = false},
        {.name = "run mode 1e5",
         .values = {{"RunMode", "1e5"}},
         .decodeLeft = kNothingDeleted,
         .oldLeft = {"o0.p01", "o10.p01"},
         .firstRun = true,
         .ends = false},
    };
}

class HostileSettings : public ::testing::Test {
private:
    CurrentDirectoryGuard startDirectory_;
};

TEST_F(HostileSettings, EachFileGivesTheBehaviourItsValuesDefine) {
    for (const HostileCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        MakeFolder(dir / "mail/receive");
        MakeFolder(dir / "archive");
        const auto put = [&](const std::string& path, int daysAgo) {
            WriteFile(path, "content of " + path);
            SetLastWrite(path, AddSeconds(kToday, -86400LL * daysAgo));
        };
        for (const auto& [name, age] : kDecodeFiles) put(dir / ("7decode/" + name), age);
        for (const auto& [name, age] : kOldFiles) put(dir / ("7plusold/" + name), age);
        WriteFile(dir / "Tarvex.ini", SettingsText(dir.path(), c.values));

        StartedProgram started(dir.path(), kToday);
        Program& program = started.program;
        const RecordingWindowSystem& windows = started.windows;

        EXPECT_EQ(VisibleEntries(dir / "7decode"), c.decodeLeft);
        EXPECT_EQ(VisibleEntries(dir / "7plusold"), c.oldLeft);
        EXPECT_EQ(VisibleEntries(dir / "archive"), Names{});
        EXPECT_EQ(program.Ended(), c.ends);
        EXPECT_EQ(windows.messages.size(), c.firstRun ? 1u : 0u);
        EXPECT_EQ(program.setupDialog.Exists() && program.setupDialog.Get().window.visible(),
                  c.firstRun);
        const Names messages = VisibleEntries(dir / "mail/receive");
        if (c.firstRun) {
            EXPECT_EQ(messages, Names{});
            continue;
        }
        ASSERT_EQ(messages.size(), 1u) << "one report of the run";
        const std::string text = ReadFile(dir / ("mail/receive/" + messages[0]));
        EXPECT_TRUE(text.ends_with("\r\n"));
        if (c.message) c.message(text);
    }
}

}  // namespace
}  // namespace tarvex::test
