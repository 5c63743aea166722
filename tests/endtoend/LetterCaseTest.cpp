// SPDX-License-Identifier: GPL-3.0-or-later
// A terminal directory brought over from Windows or a FAT disk as it is, its names in other
// letter case: where the program's name is missing and exactly one name differs from it only in
// letter case, that one is used, the dry run says so in a line, and no twin is made beside it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "endtoend/TarvexRun.h"
#include "support/Terminal.h"

namespace tarvex::test {
namespace {

using namespace std::chrono_literals;

const std::vector<std::string> kNoDisplay = {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY="};

TEST(LetterCase, ANameInAnotherLetterCaseIsUsedAndNoTwinIsMade) {
    struct Case {
        const char* name;
        Names made;               // the folders and the settings file, as the copy spells them
        std::string settings;     // the settings file's name
        std::string decode, old;  // where the parts lie
        std::string mail;         // where the report goes
        std::string notes;        // the dry run's first lines
        bool decodeFound = true;
    };
    const std::string differs = ", whose name differs only in letter case\n";
    const std::vector<Case> cases = {
        {"the settings file",
         {"7decode", "7plusold", "mail/receive"},
         "TARVEX.INI",
         "7decode",
         "7plusold",
         "mail/receive",
         "Tarvex.ini: using TARVEX.INI" + differs},
        {"each folder in capitals",
         {"7DECODE", "7PLUSOLD", "MAIL/RECEIVE"},
         "Tarvex.ini",
         "7DECODE",
         "7PLUSOLD",
         "MAIL/RECEIVE",
         "7decode: using 7DECODE" + differs + "7plusold: using 7PLUSOLD" + differs +
             "mail/receive: using MAIL/RECEIVE" + differs},
        {"mail/receive nested",
         {"7decode", "7plusold", "Mail/Receive"},
         "Tarvex.ini",
         "7decode",
         "7plusold",
         "Mail/Receive",
         "mail/receive: using Mail/Receive" + differs},
        {"only the inner folder",
         {"7decode", "7plusold", "mail/RECEIVE"},
         "Tarvex.ini",
         "7decode",
         "7plusold",
         "mail/RECEIVE",
         "mail/receive: using mail/RECEIVE" + differs},
        {"two variants",
         {"7DECODE", "7Decode", "7plusold", "mail/receive"},
         "Tarvex.ini",
         "7DECODE",
         "7plusold",
         "mail/receive",
         "7decode: 7DECODE and 7Decode differ from 7decode only in letter case, so neither is "
         "used; rename the one meant to 7decode\n",
         false},
        {"the exact name beside a variant",
         {"7decode", "7DECODE", "7plusold", "mail/receive"},
         "Tarvex.ini",
         "7decode",
         "7plusold",
         "mail/receive",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::filesystem::create_symlink(TarvexBinary(), dir / "tarvex");
        for (const std::string& folder : c.made) MakeFolder(dir / folder);
        WriteFile(
            dir / c.settings,
            SettingsFileText({{"RunMode", "0"}, {"KillUnDecoded", "1"}, {"KillDecoded", "1"}}));
        for (const std::string& folder : {c.decode, c.old}) {
            WriteFile(dir / (folder + "/old.7pl"), "part");
            SetLastWrite(dir / (folder + "/old.7pl"), DaysAgo(folder == c.old ? 10 : 200));
        }
        const Names before = VisibleEntries(dir.path());

        TarvexRun dryRun(dir.path(), {.args = {"--dry-run"}, .env = kNoDisplay});
        EXPECT_EQ(dryRun.WaitForExit(60s), 0);
        EXPECT_EQ(dryRun.Out(),
                  c.notes + "delete " + c.old + "/old.7pl (10 days old, limit 3)\n" +
                      (c.decodeFound ? "delete " + c.decode + "/old.7pl (200 days old, limit 90)\n"
                                     : "") +
                      "write message \"TARVEX Files Killer Report\" to DL1ABC in " + c.mail + "\n");
        EXPECT_EQ(dryRun.Err(), "");

        TarvexRun run(dir.path(), {.env = kNoDisplay});
        EXPECT_EQ(run.WaitForExit(60s), 0);
        EXPECT_EQ(run.Err(), "");
        EXPECT_EQ(VisibleEntries(dir.path()), before) << "no twin beside what the copy has";
        EXPECT_EQ(VisibleEntries(dir / c.decode), c.decodeFound ? Names{} : Names{"old.7pl"});
        EXPECT_EQ(VisibleEntries(dir / c.old), Names{});
        EXPECT_EQ(VisibleEntries(dir / c.mail).size(), 1u);
    }
}

}  // namespace
}  // namespace tarvex::test
