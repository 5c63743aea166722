// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "driver/Program.h"
#include "platform/InstanceLock.h"
#include "support/ManualClock.h"
#include "support/RecordingWindowSystem.h"
#include "support/RunModes.h"
#include "support/SettingsFile.h"
#include "support/StartedProgram.h"
#include "support/TempDir.h"

namespace tarvex::test {
namespace {

using test::FolderEntries;
using test::MakeFolder;
using test::ReadFile;
using test::SetLastWrite;
using test::Switches;
using test::TempDir;
using test::WriteFile;

// Starts a Program in a temporary terminal directory under a fixed clock, then checks which passes
// ran, which files went, which messages were written and how the program ended. The fixture fills
// the directory with dated files; Run writes the settings and calls InitPaths, which performs the
// whole start. Anything a test needs beforehand, such as a held lock or a removed folder, must
// therefore be in place before Run. Tests that loop over cases build a new directory and a
// StartedProgram for each one instead of using the fixture's program.
const LocalDateTime kToday{2026, 6, 15, 12, 0, 0};
const LocalDateTime kLongAgo{2026, 1, 2, 12, 0, 0};  // 164 days before kToday
// One day before kToday, which is under each limit the dry run prints (3, 7 and 90 days), so files
// with this date survive the age passes.
const LocalDateTime kYesterday{2026, 6, 14, 12, 0, 0};

// A terminal directory with a settings file and two files of each kind, one old, one new.
class StartUpRunTest : public ::testing::Test {
protected:
    StartUpRunTest() {
        // Starts out empty, so whatever Messages() lists later was written by the run under test.
        MakeFolder(dir / "mail/receive");
        MakeFolder(dir / "archive");
        // The tests rely on these counts: six files in 7decode and two in 7plusold mean that
        // nothing was deleted or moved. Adding a file here changes the expected sizes and name
        // lists below.
        Put("7decode/old.7pl", kLongAgo);
        Put("7decode/new.p01", kYesterday);
        Put("7decode/old.zip", kLongAgo);
        Put("7decode/new.exe", kYesterday);
        Put("7decode/old.inf", kLongAgo);
        Put("7decode/new.inf", kYesterday);
        Put("7plusold/old.7pl", kLongAgo);
        Put("7plusold/new.p02", kYesterday);
    }

    void Put(const std::string& name, const LocalDateTime& when) {
        WriteFile(dir / name, "content of " + name + "\r\n");
        // Must follow the write, because writing the content sets the file's time to the real
        // present.
        SetLastWrite(dir / name, when);
    }

    void WriteSettings(const Switches& s) {
        // The second argument is the folder that the archive pass moves files to.
        WriteFile(dir / "Tarvex.ini", test::SettingsFileText(s, dir / "archive"));
    }

    void Run(const Switches& s) {
        // The settings have to be on disk first: InitPaths reads them and runs the passes before
        // it returns, and without them it takes the first-run path.
        WriteSettings(s);
        program.InitPaths(dir.path());
    }

    std::vector<std::string> Messages() const { return FolderEntries(dir / "mail/receive"); }
    std::vector<std::string> In(const std::string& folder) const {
        return FolderEntries(dir / folder);
    }

    TempDir dir;
    ManualClock clock{kToday};
    RecordingWindowSystem windows;
    std::ostringstream out;
    std::ostringstream errors;
    // Must stay below the members it is built from. Members are constructed in declaration order
    // and destroyed in reverse, so the clock, the windows, both streams and the directory exist
    // for as long as the program does.
    Program program{clock, windows, "tarvex-help", out, errors};
};

TEST_F(StartUpRunTest, RunModeDecidesHowTheWindowShowsAndWhetherTheProgramEnds) {
    for (const RunModeOutcome& c : kRunModeOutcomes) {
        SCOPED_TRACE(CaseName(c));
        // Each mode gets its own directory and program, because some modes end the program and
        // nothing may carry over to the next row.
        TempDir terminal;
        const std::string file = test::SettingsFileText({{"RunMode", std::to_string(c.runMode)}});
        WriteFile(terminal / "Tarvex.ini", file);
        const StartedProgram started(terminal.path(), kToday, c.window);
        const Program& run = started.program;
        EXPECT_EQ(run.settings.RunMode, c.runMode);
        // A start only reads the settings; the file must come out unchanged, byte for byte.
        EXPECT_EQ(ReadFile(terminal / "Tarvex.ini"), file);
        EXPECT_EQ(run.mainWindow.window.visible(), c.visible);
        EXPECT_EQ(run.mainWindow.window.minimized(), c.minimized);
        EXPECT_EQ(run.Ended(), c.ends);
        // The buttons work exactly when the program stays open.
        EXPECT_EQ(run.mainWindow.ButtonsEnabled(), !c.ends);
        EXPECT_EQ(run.mainWindow.OnTopFlag(), 0);
        EXPECT_TRUE(started.windows.messages.empty());
        if (c.ends) {
            EXPECT_EQ(run.EndStatus(), ExitStatus::Done);
        }
    }
}

TEST_F(StartUpRunTest, NoSwitchOnRunsNoPassAndListsTheUndecodedParts) {
    Run({});
    EXPECT_EQ(program.PassCount(), 0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(In("7decode").size(), 6u);
    EXPECT_EQ(program.housekeeping.SSFile1.Folder(), program.settings.DecodePath);
    EXPECT_EQ(program.housekeeping.SSFile1.Pattern(), "*.7*;*.p*;*.err;*.cor");
    // Of the six files only old.7pl and new.p01 match the pattern above, hence 2; the archives and
    // .inf files do not count.
    EXPECT_EQ(program.housekeeping.VSElastic2.Text(),
              "We have 2 Undecoded 7plus Files in 7decode dir.");
    EXPECT_TRUE(program.mainWindow.ButtonsEnabled());
}

TEST_F(StartUpRunTest, DeletionPassesDeleteOldFilesAndReportOnce) {
    Run({.runMode = 0, .killInfo = 1, .killUnDecoded = 1, .killDecoded = 1});
    // One pass for each switch: information files, undecoded parts and decoded files.
    EXPECT_EQ(program.PassCount(), 3);
    // old.zip is as old as the deleted files but stays, since no deletion pass takes archives.
    EXPECT_EQ(In("7decode"),
              (std::vector<std::string>{"new.exe", "new.inf", "new.p01", "old.zip"}));
    EXPECT_EQ(In("7plusold"), (std::vector<std::string>{"new.p02"}));
    const auto messages = Messages();
    // The three passes share one report. The assertion also guards the messages[0] below, which
    // would be out of range on an empty list.
    ASSERT_EQ(messages.size(), 1u);
    const std::string report = ReadFile(dir / ("mail/receive/" + messages[0]));
    EXPECT_NE(report.find("TARVEX Files Killer Report"), std::string::npos);
    // Each pass finds one old file: old.7pl in 7plusold, old.7pl in 7decode and old.inf.
    EXPECT_NE(report.find(" I have deleted 1 Old 7plus Files in Dir: \r\n"), std::string::npos);
    EXPECT_NE(report.find(" I have deleted 1 Undecoded 7plus Files in Dir: \r\n"),
              std::string::npos);
    EXPECT_NE(report.find(" I have deleted 1 7plus Info Files in Dir: \r\n"), std::string::npos);
    EXPECT_TRUE(program.Ended());
}

TEST_F(StartUpRunTest, OneDeletionPassIsEnoughForTheReport) {
    Run({.runMode = 3, .killUnDecoded = 1});
    EXPECT_EQ(program.PassCount(), 1);
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(In("7plusold").size(), 2u);  // pass 3 did not run
}

TEST_F(StartUpRunTest, InfoMessagesReplaceTheAgePassAndTheReport) {
    // Both switches concern the .inf files, and Info2Message wins: one pass runs, not two.
    Run({.runMode = 0, .info2Message = 1, .killInfo = 1});
    EXPECT_EQ(program.PassCount(), 1);
    EXPECT_EQ(In("7decode"),
              (std::vector<std::string>{"new.exe", "new.p01", "old.7pl", "old.zip"}));
    // Age plays no part in the conversion, so new.inf goes along with old.inf.
    EXPECT_EQ(program.housekeeping.DeletedInfo, 2);
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 2u);  // one message per information file, no deletion report
    for (const auto& name : messages)
        EXPECT_NE(ReadFile(dir / ("mail/receive/" + name)).find("Text of 7Plus Info file"),
                  std::string::npos);
}

TEST_F(StartUpRunTest, ArchivesMoveBeforeTheDeletionsAndNoDeletionReportIsWritten) {
    Run({.runMode = 0, .killDecoded = 1, .moveArchives = 1});
    EXPECT_EQ(program.PassCount(), 2);
    // Archives move whatever their age: new.exe is one day old and old.zip 164.
    EXPECT_EQ(In("archive"), (std::vector<std::string>{"new.exe", "old.zip"}));
    EXPECT_EQ(In("7plusold"), (std::vector<std::string>{"new.p02"}));
    const auto messages = Messages();
    // The decoded pass did delete old.7pl, yet the mover's report is the only message.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(ReadFile(dir / ("mail/receive/" + messages[0])).find("TARVEX Archives Mover Report"),
              std::string::npos);
}

TEST_F(StartUpRunTest, SwitchesOtherThanZeroAndOneRunNothing) {
    // Info2Message 2 is neither on (no pass 1) nor off (no pass 5).
    Run({.runMode = 0, .info2Message = 2, .killInfo = 1, .moveArchives = 5});
    // MoveArchives has to be exactly 1 as well; with 5 both archives stay where they are.
    EXPECT_EQ(program.PassCount(), 0);
    EXPECT_EQ(In("7decode").size(), 6u);
    EXPECT_TRUE(Messages().empty());
}

// Creating the hidden dialog for its day boxes checks every box whose switch is not 0, which
// writes 1 back into the record; the passes still go by the numbers the file held.
TEST_F(StartUpRunTest, DeletionSwitchesHoldingAnotherNumberDeleteNothing) {
    const Switches cases[] = {
        {.runMode = 0, .killUnDecoded = 2},
        {.runMode = 0, .killUnDecoded = -1},
        {.runMode = 0, .killInfo = 2},
        {.runMode = 0, .killUnDecoded = 2, .killDecoded = 2},
    };
    for (const Switches& s : cases) {
        SCOPED_TRACE(::testing::Message() << "KillInfo " << s.killInfo << ", KillUnDecoded "
                                          << s.killUnDecoded << ", KillDecoded " << s.killDecoded);
        TempDir fresh;
        MakeFolder(fresh / "mail/receive");
        WriteFile(fresh / "Tarvex.ini", test::SettingsFileText(s, fresh / "archive"));
        // One file for each deletion pass, all 164 days old and so past every limit; a pass that
        // ran by mistake would remove its file.
        for (const char* name : {"7decode/old.7pl", "7decode/old.inf", "7plusold/old.7pl"}) {
            WriteFile(fresh / name, "old");
            SetLastWrite(fresh / name, kLongAgo);
        }
        // The fixture's program cannot serve here, as every case needs a start of its own with its
        // own settings file.
        const StartedProgram started(fresh.path(), kToday);
        const Program& freshProgram = started.program;
        EXPECT_EQ(freshProgram.PassCount(), 0);
        EXPECT_EQ(FolderEntries(fresh / "7decode"),
                  (std::vector<std::string>{"old.7pl", "old.inf"}));
        EXPECT_EQ(FolderEntries(fresh / "7plusold"), (std::vector<std::string>{"old.7pl"}));
        EXPECT_TRUE(FolderEntries(fresh / "mail/receive").empty()) << "no deletion report";
        EXPECT_TRUE(freshProgram.Ended()) << "run mode 0 still ends";
    }
}

TEST_F(StartUpRunTest, DayBoxesFollowTheDeletionPassesInAHiddenDialog) {
    Run({.killUnDecoded = 1});
    // Stops the test before the next line dereferences a dialog that was never created.
    ASSERT_TRUE(program.setupDialog.Exists());
    const SetupDialogModel& dialog = *program.setupDialog.Current();
    EXPECT_FALSE(dialog.window.visible());
    // A day box and its label are switched together. Only KillUnDecoded is on, so this pair is
    // enabled and the decoded and information pairs are not.
    EXPECT_TRUE(dialog.Enabled(SetupControl::Txt_UndecodedDays));
    EXPECT_TRUE(dialog.Enabled(SetupControl::Label8));
    EXPECT_FALSE(dialog.Enabled(SetupControl::Txt_DecodedDays));
    EXPECT_FALSE(dialog.Enabled(SetupControl::Label7));
    EXPECT_FALSE(dialog.Enabled(SetupControl::Txt_InfoFilesDays));
    EXPECT_FALSE(dialog.Enabled(SetupControl::Label6));
}

TEST_F(StartUpRunTest, FirstRunStaysOpenWithTheDialogAndTouchesNothing) {
    // Called directly instead of through Run, so that no Tarvex.ini exists and the start counts as
    // a first run.
    program.InitPaths(dir.path());
    EXPECT_EQ(windows.messages.size(), 1u);
    EXPECT_FALSE(program.Ended());
    EXPECT_EQ(program.PassCount(), 0);
    EXPECT_TRUE(program.mainWindow.window.visible());
    // The main window is shown but takes no input while the setup dialog is open.
    EXPECT_FALSE(program.mainWindow.window.enabled());
    ASSERT_TRUE(program.setupDialog.Exists());
    EXPECT_TRUE(program.setupDialog.Current()->window.visible());
    // ReadFile returns this text for a file that does not exist: the start itself has saved no
    // settings.
    EXPECT_EQ(ReadFile(dir / "Tarvex.ini"), "<missing>");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(StartUpRunTest, SecondInstanceEndsBeforeAnyPass) {
    // Taken before Run and held until the test ends, so the program finds its directory already
    // locked.
    InstanceLock first(dir.path());
    // All three deletion switches are on and old files are waiting, so a pass count of 0 shows
    // that the lock is checked before the passes.
    Run({.runMode = 2, .killInfo = 1, .killUnDecoded = 1, .killDecoded = 1});
    EXPECT_TRUE(program.Ended());
    EXPECT_TRUE(program.mainWindow.window.visible());
    EXPECT_EQ(program.PassCount(), 0);
    EXPECT_EQ(In("7decode").size(), 6u);
    EXPECT_EQ(In("7plusold").size(), 2u);
    EXPECT_TRUE(Messages().empty());
    // A status of its own, so that a cron job tells "skipped" from "done".
    EXPECT_EQ(program.EndStatus(), ExitStatus::AnotherRuns);
    EXPECT_EQ(errors.str(), "tarvex: another TARVEX is running in " + dir.path() +
                                ", so this one ends without doing anything\n");
}

TEST_F(StartUpRunTest, AFailedFileOperationEndsWithStatus1AndALineOnStandardError) {
    // Works because the folder is still empty; remove does not delete a folder with entries.
    // Without it the deletion succeeds but its report cannot be written.
    std::filesystem::remove(dir / "mail/receive");
    Run({.runMode = 0, .killUnDecoded = 1});
    EXPECT_EQ(In("7decode").size(), 5u);  // the deletion itself worked
    // One failed step decides the status, even though the deletion before it succeeded.
    EXPECT_EQ(program.EndStatus(), ExitStatus::Failed);
    EXPECT_EQ(errors.str(),
              "tarvex: could not write the message \"TARVEX Files Killer Report\" in "
              "mail/receive: No such file or directory\n");
}

TEST_F(StartUpRunTest, DryRunGoesThroughThePassesAndChangesNothing) {
    // Run mode 3 would show the window and end the program; a dry run does neither.
    WriteSettings({.runMode = 3, .killInfo = 1, .killUnDecoded = 1, .killDecoded = 1});
    // Listed after the settings are written, so that Tarvex.ini is part of both listings.
    const std::vector<std::string> before = FolderEntries(dir.path());
    EXPECT_EQ(program.DryRun(dir.path()), ExitStatus::Done);
    // The lines come in pass order: decoded files, undecoded parts, information files, then the
    // report. Files dated kYesterday are 1 day old, within every limit, and get no line.
    EXPECT_EQ(out.str(),
              NativeSeparators(
                  "delete 7plusold/old.7pl (164 days old, limit 3)\n"
                  "delete 7decode/old.7pl (164 days old, limit 90)\n"
                  "delete 7decode/old.inf (164 days old, limit 7)\n"
                  "write message \"TARVEX Files Killer Report\" to DL1ABC in mail/receive\n"));
    EXPECT_EQ(errors.str(), "");
    // Passes count in a dry run too, although they delete nothing.
    EXPECT_EQ(program.PassCount(), 3);
    EXPECT_FALSE(program.Ended());
    EXPECT_FALSE(program.mainWindow.window.visible());
    EXPECT_EQ(FolderEntries(dir.path()), before);  // not even a lock file
    EXPECT_EQ(In("7decode").size(), 6u);
    EXPECT_EQ(In("7plusold").size(), 2u);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(StartUpRunTest, InstancesOfOtherTerminalDirectoriesDoNotBlock) {
    TempDir other;
    // Held during the run like the lock in the second-instance test, but for another directory.
    InstanceLock elsewhere(other.path());
    Run({.runMode = 0, .killUnDecoded = 1});
    // A blocked start would leave the count at 0, so 1 shows that a lock covers only its own
    // directory.
    EXPECT_EQ(program.PassCount(), 1);
}

}  // namespace
}  // namespace tarvex::test
