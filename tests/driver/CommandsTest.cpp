// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "driver/Program.h"
#include "support/ManualClock.h"
#include "support/RecordingWindowSystem.h"
#include "support/SettingsFile.h"
#include "support/TempDir.h"

namespace tarvex::test {
namespace {

using test::MakeFolder;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Drives a Program through its user commands and checks the models, the settings, the file on disk
// and what the recording window system noted. The fixture writes a settings file and one archive
// into a temporary folder and runs InitPaths, so its tests begin after start-up. Several tests
// compare the file with this exact text, so a rewrite shows even where the values stay the same.
// The last test builds its own program in an empty folder, to see a run that ends during start-up.
const std::string kSettings = SettingsFileText({{"YourCall", "dl1abc"},
                                                {"ArchPattern", "*.zip"},
                                                {"SplitPattern", "*.7*"},
                                                {"MovedPath", "/srv/arc"},
                                                {"KillUnDecoded", "1"}});

// A program that has finished its start-up run in run mode 2 and waits for the user.
class CommandsTest : public ::testing::Test {
protected:
    CommandsTest() {
        // Both files must be there before InitPaths: without Tarvex.ini it would take the
        // first-run path, and a.zip is the one archive counted after a save.
        WriteFile(dir / "Tarvex.ini", kSettings);
        WriteFile(dir / "7decode/a.zip", "zip");
        MakeFolder(dir / "mail/receive");
        program.InitPaths(dir.path());
    }

    // The order matters: the program is built with the clock and the windows, so they must be
    // constructed before it and destroyed after it.
    TempDir dir;
    ManualClock clock{{2026, 6, 15, 12, 0, 0}};
    RecordingWindowSystem windows;
    Program program{clock, windows, "/opt/tarvex/tarvex-help"};
};

TEST_F(CommandsTest, OnTopFlipsTheFlagEachTimeAndMinimizeKeepsIt) {
    program.ToggleOnTop();
    EXPECT_EQ(program.mainWindow.OnTopFlag(), 1);
    // Placed between the two toggles, so the flag goes 1, 1, 0: had minimizing cleared it, the
    // second toggle would give 1 again.
    program.Minimize();
    EXPECT_TRUE(program.mainWindow.window.minimized());
    EXPECT_EQ(program.mainWindow.OnTopFlag(), 1);
    program.ToggleOnTop();
    EXPECT_EQ(program.mainWindow.OnTopFlag(), 0);
}

TEST_F(CommandsTest, HelpStartsTheViewerWithTheHelpFileAsItsOneArgument) {
    program.ShowHelp();
    ASSERT_EQ(windows.started.size(), 1u);
    EXPECT_EQ(windows.started[0].program, "/opt/tarvex/tarvex-help");
    EXPECT_EQ(windows.started[0].args, std::vector<std::string>{dir / "tarvex.hlp"});
    EXPECT_TRUE(windows.messages.empty());

    // The same command with a start that fails; no message was recorded before, so the one found
    // must come from this failure.
    windows.startSucceeds = false;
    program.ShowHelp();
    ASSERT_EQ(windows.messages.size(), 1u);
    EXPECT_NE(windows.messages[0].find("could not be started"), std::string::npos);
}

TEST_F(CommandsTest, AboutDisablesTheMainWindowUntilItCloses) {
    program.OpenAbout();
    ASSERT_TRUE(program.about.Exists());
    EXPECT_TRUE(program.about.Current()->window.visible());
    EXPECT_FALSE(program.mainWindow.window.enabled());
    program.CloseAbout();
    EXPECT_FALSE(program.about.Exists());
    EXPECT_TRUE(program.mainWindow.window.enabled());
}

TEST_F(CommandsTest, SetupShowsTheRecordAndCancelKeepsTheFileButNotTheEdits) {
    program.OpenSetup();
    SetupDialogModel& dialog = program.setupDialog.Get();
    EXPECT_TRUE(dialog.window.visible());
    EXPECT_FALSE(program.mainWindow.window.enabled());
    EXPECT_EQ(dialog.Text(SetupField::Txt_Call), "dl1abc");
    EXPECT_TRUE(dialog.Checked(SetupBox::Chk3D_KillUnDecoded));
    EXPECT_EQ(dialog.ComboText(), "Run Normal");

    dialog.SetText(SetupField::Txt_Call, "DK0XYZ");
    // StoreText is what carries the field into the settings; SetText alone changes the dialog.
    dialog.StoreText(SetupField::Txt_Call);
    program.CancelSetup();
    EXPECT_FALSE(program.setupDialog.Exists());
    EXPECT_TRUE(program.mainWindow.window.enabled());
    // Cancel does not take back what StoreText stored: the new callsign stays in the settings in
    // memory, and the file keeps the old one.
    EXPECT_EQ(program.settings.YourCall, "DK0XYZ");
    EXPECT_EQ(ReadFile(dir / "Tarvex.ini"), kSettings);
}

TEST_F(CommandsTest, SaveRefusesAMissingRunModeOrTheDefaultCallsign) {
    struct Case {
        std::string call;
        std::string comboText;
        std::string message;
        int beeps;
    };
    // The first row has a good callsign, so the refusal comes from the run mode alone, without a
    // beep. The others have a good run mode and a callsign that is empty or NoCall, in capitals or
    // not, and beep once.
    const Case cases[] = {
        {"dl1abc", "Run Fast", "Please set the Mode of Work -1", 0},
        {"NoCall", "Run Normal", "Please Set Your CallSign", 1},
        {"nocall", "Run Normal", "Please Set Your CallSign", 1},
        {"", "Run Normal", "Please Set Your CallSign", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call + "/" + c.comboText);
        // The recorder is shared by the rows, so its messages and beeps are cleared before each.
        windows.messages.clear();
        windows.beeps = 0;
        program.OpenSetup();
        SetupDialogModel& dialog = program.setupDialog.Get();
        dialog.SetText(SetupField::Txt_Call, c.call);
        dialog.StoreText(SetupField::Txt_Call);
        dialog.SetComboText(c.comboText);
        dialog.StoreRunMode();
        program.SaveSetup();
        EXPECT_EQ(windows.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(windows.beeps, c.beeps);
        EXPECT_TRUE(program.setupDialog.Exists());
        EXPECT_EQ(ReadFile(dir / "Tarvex.ini"), kSettings);
        // A refused save leaves the dialog open; it is closed here so that the next row opens a
        // new one.
        program.CancelSetup();
    }
}

TEST_F(CommandsTest, SaveWritesReloadsAndListsTheArchives) {
    program.OpenSetup();
    SetupDialogModel& dialog = program.setupDialog.Get();
    dialog.SetText(SetupField::Txt_Call, "   ");  // blanks are a callsign
    dialog.StoreText(SetupField::Txt_Call);
    dialog.SetChecked(SetupBox::Chk3D_KillDecoded, true);
    dialog.SetText(SetupField::Txt_DecodedDays, "14");  // typed, never stored by focus loss
    program.SaveSetup();

    EXPECT_FALSE(program.setupDialog.Exists());
    EXPECT_TRUE(program.mainWindow.window.enabled());
    // Three blanks pass the callsign check and are written as they are, but reading the file back
    // gives an empty value. The empty string here therefore also shows that the settings were
    // reloaded after the save.
    EXPECT_EQ(program.settings.YourCall, "");  // the file's blanks around a value do not count
    EXPECT_EQ(program.settings.KillDecoded, 1);
    EXPECT_EQ(program.settings.KillDecodedTime, "14");  // the save took the field, the load read it
    const std::string file = ReadFile(dir / "Tarvex.ini");
    EXPECT_NE(file.find("YourCall=   \r\n"), std::string::npos);
    EXPECT_NE(file.find("KillDecodedTime=14\r\n"), std::string::npos);
    // The list takes its pattern from ArchPattern, and of the fixture's files a.zip in 7decode is
    // the one that matches, hence the count of 1 below.
    EXPECT_EQ(program.housekeeping.SSFile1.Pattern(), "*.zip");
    EXPECT_EQ(program.housekeeping.VSElastic2.Text(), "We have 1 Rebuilt Archives in 7decode dir.");
}

// The box names neither the file nor the reason: standard error does, in one line.
TEST_F(CommandsTest, AFailedSaveShowsTheMessageAndEndsTheRunWithStatus1) {
    // Done after the fixture has loaded good settings, so the callsign and the run mode pass their
    // checks and the save fails at the writing, in a folder that does not exist.
    DerivePaths(program.settings, dir / "no-such-folder");
    program.OpenSetup();
    ::testing::internal::CaptureStderr();
    // The capture surrounds this call alone, so the line count below is not disturbed by other
    // output.
    program.SaveSetup();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    const std::string file = JoinPath(dir / "no-such-folder", "Tarvex.ini");
    EXPECT_TRUE(errors.starts_with("tarvex: could not save the settings in " + file + ": "))
        << errors;
    // The fixed text before the file name has 39 characters, the colon and blank after it 2 and
    // the line end 1, together 42; anything longer holds at least one character of a reason.
    EXPECT_GT(errors.size(), file.size() + 42) << "a reason follows: " << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_TRUE(errors.ends_with("\n")) << errors;
    EXPECT_EQ(windows.messages,
              std::vector<std::string>{
                  "Cant write the .INI file!\n\r\n\rCheck your configuration\n\r\n\r"});
    EXPECT_EQ(program.EndStatus(), ExitStatus::Failed);
}

TEST_F(CommandsTest, ShutDownClosesEverySecondaryWindow) {
    program.OpenAbout();
    program.viewer.Show();
    // Get is called without showing the dialog, so the test also covers a window that exists but
    // was not opened by a command.
    program.setupDialog.Get();
    program.ShutDown();
    EXPECT_FALSE(program.about.Exists());
    EXPECT_FALSE(program.viewer.Exists());
    EXPECT_FALSE(program.setupDialog.Exists());
    EXPECT_TRUE(program.Ended());
    EXPECT_EQ(program.EndStatus(), ExitStatus::Done);
    EXPECT_EQ(windows.loopsLeft, 1);
}

// A window system that can show its boxes to nobody who could close them.
class UnseenWindowSystem final : public WindowSystem {
public:
    // Reports that the box cannot be closed instead of returning as if the user had read it; the
    // test below ends its run this way.
    void ShowMessage(const Utf8Text&) override { MessageNobodyCanClose(); }
    void Beep() override {}
    void ProcessPendingEvents() override {}
    bool StartProgram(const std::string&, const std::vector<std::string>&) override { return true; }
    void LeaveEventLoop() override { ++loopsLeft; }
    int loopsLeft = 0;
};

// The program keeps the status; the window system only leaves its loop, once.
TEST(EndOfTheRun, AMessageNobodyCanCloseEndsTheProgramsRunAsFailedAndTheFirstStatusStays) {
    const TempDir dir;
    ManualClock clock{{2026, 6, 15, 12, 0, 0}};
    UnseenWindowSystem windows;
    Program program(clock, windows, "tarvex-help");
    program.InitPaths(dir.path());  // a first run, whose message nobody can close
    EXPECT_EQ(program.EndStatus(), ExitStatus::Failed);
    // Exists is asked first, so Get is not called on an empty slot; the check accepts both no
    // dialog and a hidden one.
    EXPECT_FALSE(program.setupDialog.Exists() && program.setupDialog.Get().window.visible());
    program.ShutDown();
    EXPECT_EQ(program.EndStatus(), ExitStatus::Failed);
    // The run had already ended at the message, so ShutDown must neither replace the failed status
    // with Done nor leave the loop a second time.
    EXPECT_EQ(windows.loopsLeft, 1);
}

}  // namespace
}  // namespace tarvex::test
