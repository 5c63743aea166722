// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "driver/Program.h"
#include "platform/ProgramLocation.h"
#include "support/RecordingWindowSystem.h"
#include "support/SettingsFile.h"
#include "support/StartedProgram.h"
#include "support/TempDir.h"

namespace tarvex::test {
namespace {

using test::ReadFile;
using test::SettingsFileText;
using test::TempDir;
using test::WriteFile;

// Read up to the damaged number: two switches that a dialog filled from it would check.
const std::string kDamagedFile = SettingsFileText(
    {{"YourCall", "dl1abc"}, {"Info2Message", "1"}, {"KillInfo", "1"}, {"KillDecoded", "x"}});

// A failed ASSERT leaves this function alone, so the caller still goes on to check the settings
// file.
void ExpectFirstRunState(Program& program, const RecordingWindowSystem& windows) {
    const Settings& settings = program.settings;
    ASSERT_EQ(windows.messages.size(), 1u);
    EXPECT_EQ(windows.messages[0],
              "Tarvex.ini file not found!\r\nNow writing a new .INI file\r\n"
              "with Your next choices ....\r\n");
    // The damaged file has a callsign and two switches set before the bad number. NoCall here and
    // the zeros below show that nothing read before the damage was kept.
    EXPECT_EQ(settings.YourCall, "NoCall");
    EXPECT_EQ(settings.RunMode, 2);
    EXPECT_EQ(settings.InfoPattern, "*.inf");
    EXPECT_EQ(settings.ArchPattern, "*.a*;*.zip;*.exe");
    EXPECT_EQ(settings.SplitPattern, "*.7*;*.p*;*.err;*.cor");
    EXPECT_EQ(settings.MovedPath, DefaultArchiveFolder());
    for (Switch flag : {settings.Info2Message, settings.KillInfo, settings.KillUnDecoded,
                        settings.KillDecoded, settings.MoveArchives})
        EXPECT_EQ(flag, 0);

    ASSERT_TRUE(program.setupDialog.Exists());
    // Current is used so that the check looks at the dialog the start made; the ASSERT above keeps
    // the pointer from being null.
    const SetupDialogModel& dialog = *program.setupDialog.Current();
    EXPECT_TRUE(dialog.window.visible());
    EXPECT_FALSE(dialog.Enabled(SetupControl::VSElastic2));
    EXPECT_FALSE(program.mainWindow.window.enabled());
    EXPECT_EQ(dialog.Text(SetupField::Txt_Call), "NoCall");
    EXPECT_EQ(dialog.ComboText(), "Run Normal");
    // The index equals the stored run mode, 2, and belongs to the text Run Normal.
    EXPECT_EQ(dialog.ComboIndex(), 2);
    EXPECT_EQ(dialog.Text(SetupField::Txt_InfPattern), "*.inf");
    EXPECT_EQ(dialog.Text(SetupField::Txt_ArcExt), "*.a*;*.zip;*.exe");
    EXPECT_EQ(dialog.Text(SetupField::Txt_SplitPattern), "*.7*;*.p*;*.err;*.cor");
    EXPECT_EQ(dialog.Text(SetupField::Txt_ArcPath), DefaultArchiveFolder());
    EXPECT_EQ(dialog.Text(SetupField::Txt_InfoFilesDays), "7");
    EXPECT_EQ(dialog.Text(SetupField::Txt_DecodedDays), "3");
    EXPECT_EQ(dialog.Text(SetupField::Txt_UndecodedDays), "90");
    for (int box = 0; box < kSetupBoxCount; ++box)
        EXPECT_FALSE(dialog.Checked(static_cast<SetupBox>(box)));
}

// Whatever keeps Tarvex.ini from being read, the start opens the setup dialog with the first
// run's choices (every field, not only those after the damage) and writes nothing.
TEST(FirstRun, AnUnreadableSettingsFileOpensTheDefaultsAndWritesNothing) {
    // The file starts with a valid setting and is filled up with comment lines of 2 + 1000 + 2 =
    // 1004 bytes until it passes 1,048,576 bytes. It ends at most 1004 bytes above that, so its
    // size is the reason it is refused.
    std::string big = SettingsFileText({{"YourCall", "dl1abc"}});
    while (big.size() <= 1024 * 1024) big += "; " + std::string(1000, 'x') + "\r\n";
    struct Case {
        const char* what;
        std::string file;  // empty: no settings file
    };
    const Case cases[] = {
        {"missing", ""},
        {"a damaged number", kDamagedFile},
        {"an empty run mode", "[Options]\r\nYourCall=dl1abc\r\nRunMode=\r\n"},
        {"larger than 1 MiB", big},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own folder, so a file from one case cannot be found by the next.
        TempDir dir;
        if (!c.file.empty()) WriteFile(dir / "Tarvex.ini", c.file);
        // The settings file has to be written before this line, because the start reads it.
        StartedProgram started(dir.path(), {2026, 6, 15, 12, 0, 0});
        ExpectFirstRunState(started.program, started.windows);
        EXPECT_FALSE(started.program.Ended());
        // ReadFile gives "<missing>" for a file that does not exist, so the first case proves that
        // none was created, and the others that the unreadable file is still there byte for byte.
        EXPECT_EQ(ReadFile(dir / "Tarvex.ini"), c.file.empty() ? "<missing>" : c.file);
    }
}

}  // namespace
}  // namespace tarvex::test
