// SPDX-License-Identifier: GPL-3.0-or-later
// Whole start-up runs with folders of the terminal directory missing: every pass that can work
// does, the others find nothing, no missing folder is created, and only what happened is
// reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/SettingsFile.h"
#include "support/Snapshot.h"
#include "support/StartedProgram.h"
#include "support/Terminal.h"

namespace tarvex::test {
namespace {

// The start time given to the run and the moment file ages are counted from, so the ages hold
// whatever the real date is.
const LocalDateTime kToday{2026, 6, 15, 12, 0, 0};

// The visible names expected in each folder after a run; a folder that is missing is expected to
// list as empty.
struct Left {
    Names decode, old, archive;
    Names titles;  // of the messages left, sorted
};

struct MissingCase {
    const char* name;
    Names missing;   // folders of the terminal directory that are not there
    Left everyPass;  // information messages, archive mover and deletions switched on
    Left deletionsOnly;
};

const char* const kInfo = "Text of 7Plus Info file";
const char* const kMover = "TARVEX Archives Mover Report";
const char* const kKiller = "TARVEX Files Killer Report";

// Titles stand in byte order, as Run sorts what it finds: kMover comes before kInfo because the
// "A" of "TARVEX" sorts before the "e" of "Text". With every pass on, no row expects a deletion
// report, even where old files go. A missing archive folder still gives a mover report, while
// a.zip stays in 7decode.
const MissingCase kCases[] = {
    {"nothing missing",
     {},
     {{"y.7pl"}, {}, {"a.zip"}, {kMover, kInfo}},
     {{"a.zip", "y.7pl"}, {}, {}, {kKiller}}},
    {"7decode missing", {"7decode"}, {{}, {}, {}, {}}, {{}, {}, {}, {kKiller}}},
    {"7plusold missing",
     {"7plusold"},
     {{"y.7pl"}, {}, {"a.zip"}, {kMover, kInfo}},
     {{"a.zip", "y.7pl"}, {}, {}, {kKiller}}},
    {"mail folder missing",
     {"mail/receive"},
     // No message can be written, so the information file stays; the archive still moves.
     {{"i.inf", "y.7pl"}, {}, {"a.zip"}, {}},
     {{"a.zip", "y.7pl"}, {}, {}, {}}},
    {"archive folder missing",
     {"archive"},
     {{"a.zip", "y.7pl"}, {}, {}, {kMover, kInfo}},
     {{"a.zip", "y.7pl"}, {}, {}, {kKiller}}},
    {"every folder missing",
     {"7decode", "7plusold", "mail/receive", "archive"},
     {{}, {}, {}, {}},
     {{}, {}, {}, {}}},
};

class MissingFolders : public ::testing::Test {
protected:
    // Builds a complete terminal directory, takes the missing folders away, does one start-up run
    // and compares what is left.
    static void Run(const MissingCase& c, bool everyPass) {
        const Left& expected = everyPass ? c.everyPass : c.deletionsOnly;
        TempDir dir;
        const auto put = [&](const std::string& name, int daysAgo) {
            WriteFile(dir / name, "content of " + name);
            // For 30 days this is 2,592,000 seconds back from kToday: 16 May 2026, 12:00.
            SetLastWrite(dir / name, AddSeconds(kToday, -86400LL * daysAgo));
        };
        // The ages decide what the deletion passes take: i.inf, u.7pl and o.p01 are old enough to
        // go, while y.7pl, one day old, stays in every run that has a 7decode. The archive a.zip
        // leaves 7decode only through the mover.
        put("7decode/a.zip", 0);
        put("7decode/i.inf", 30);
        put("7decode/u.7pl", 200);
        put("7decode/y.7pl", 1);
        put("7plusold/o.p01", 10);
        MakeFolder(dir / "mail/receive");
        MakeFolder(dir / "archive");
        // Switches information messages and the archive mover together; the three deletion passes
        // are on either way. With messages on, i.inf is converted; with them off, it is deleted
        // for its age.
        const int on = everyPass ? 1 : 0;
        WriteFile(dir / "Tarvex.ini", SettingsFileText({.runMode = 0,
                                                        .info2Message = on,
                                                        .killInfo = 1,
                                                        .killUnDecoded = 1,
                                                        .killDecoded = 1,
                                                        .moveArchives = on},
                                                       dir / "archive"));
        // Comes after all files are written, so a missing folder takes its files with it, and
        // before the run, which must not make it again.
        for (const std::string& folder : c.missing) std::filesystem::remove_all(dir / folder);

        const StartedProgram started(dir.path(), kToday);
        const Program& program = started.program;
        const RecordingWindowSystem& windows = started.windows;

        EXPECT_TRUE(program.Ended());
        EXPECT_EQ(windows.messages, Names{});
        for (const std::string& folder : c.missing)
            EXPECT_EQ(Describe(dir / folder), "<missing>") << "created " << folder;
        EXPECT_EQ(VisibleEntries(dir / "7decode"), expected.decode);
        EXPECT_EQ(VisibleEntries(dir / "7plusold"), expected.old);
        EXPECT_EQ(VisibleEntries(dir / "archive"), expected.archive);
        Names titles;
        for (const std::string& file : VisibleEntries(dir / "mail/receive")) {
            const std::string text = ReadFile(dir / ("mail/receive/" + file));
            // Each whole message adds its title once, so a second report of the same kind shows up
            // as an extra entry and fails the comparison below.
            for (const char* title : {kInfo, kMover, kKiller})
                if (IsWholeMessage(text, title)) titles.push_back(title);
            // The deletion report counts only what went.
            if (IsWholeMessage(text, kKiller)) {
                // One old file in each folder that is there.
                const auto count = [&](const char* folder) {
                    // Gives "1" for a folder that is there and "0" for one in `missing`. With
                    // 7decode missing, the report must say 1 old file (o.p01) and 0 undecoded ones
                    // (u.7pl went with its folder).
                    const bool there =
                        std::find(c.missing.begin(), c.missing.end(), folder) == c.missing.end();
                    return std::to_string(there ? 1 : 0);
                };
                EXPECT_NE(text.find(" I have deleted " + count("7plusold") + " Old 7plus"),
                          std::string::npos)
                    << text;
                EXPECT_NE(text.find(" I have deleted " + count("7decode") + " Undecoded 7plus"),
                          std::string::npos)
                    << text;
            }
        }
        std::sort(titles.begin(), titles.end());
        EXPECT_EQ(titles, expected.titles);
    }

private:
    CurrentDirectoryGuard startDirectory_;
};

// Twelve runs, each in a fresh directory: six cases, first with every pass and then with deletions
// only. The inner blocks end each trace, so a failure names only its own variant.
TEST_F(MissingFolders, EveryPassThatCanWorkDoesAndNoFolderIsCreated) {
    for (const MissingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        {
            SCOPED_TRACE("every pass");
            Run(c, true);
        }
        {
            SCOPED_TRACE("deletions only");
            Run(c, false);
        }
    }
}

}  // namespace
}  // namespace tarvex::test
