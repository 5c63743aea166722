// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/WindowSystem.h"
#include "settings/SettingsStore.h"
#include "support/RecordingWindowSystem.h"
#include "support/TempDir.h"

namespace tarvex::test {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

constexpr const char* kGoodFile =
    "[Options]\r\nYourCall=dl1abc\r\nRunMode=3\r\n"
    "[Files Options]\r\nInfoPattern=*.inf\r\nArchPattern=*.zip\r\nSplitPattern=*.7*\r\n"
    "MovedPath=/srv/arc\r\n"
    "[Kill Options]\r\nInfo2Message=0\r\nKillInfo=1\r\nKillUnDecoded=1\r\nKillDecoded=0\r\n"
    "MoveArchives=1\r\n"
    "[Kill Times]\r\nKillInfoTime=14\r\nKillUnDecTime=10 days\r\nKillDecodedTime=3.5\r\n";

class SettingsStoreTest : public ::testing::Test {
protected:
    SettingsStoreTest() { DerivePaths(settings, dir.path()); }

    std::string iniPath() const { return dir / "Tarvex.ini"; }

    TempDir dir;
    Settings settings;
    SetupDialogSlot setup{settings};
    WindowState mainWindow;
    RecordingWindowSystem windows;
    SettingsStore store{settings, setup, mainWindow, windows};
};

TEST_F(SettingsStoreTest, GoodFileLoadsEveryFieldWithoutAMessage) {
    WriteFile(iniPath(), kGoodFile);
    EXPECT_FALSE(store.LoadSettings());
    EXPECT_TRUE(windows.messages.empty());
    EXPECT_FALSE(setup.Exists());
    EXPECT_EQ(settings.YourCall, "dl1abc");
    EXPECT_EQ(settings.RunMode, 3);
    EXPECT_EQ(settings.ArchPattern, "*.zip");
    EXPECT_EQ(settings.MovedPath, "/srv/arc");
    EXPECT_EQ(settings.KillInfo, 1);
    EXPECT_EQ(settings.KillDecoded, 0);
    EXPECT_EQ(settings.MoveArchives, 1);
    EXPECT_EQ(settings.KillInfoTime, "14");
    EXPECT_EQ(settings.KillUnDecTime, "10 days");  // a day limit is kept as its text
    EXPECT_EQ(settings.KillDecodedTime, "3.5");
}

// A file with CR-only line ends, one converted twice (CR CR LF), one ending in a lone CR.
TEST_F(SettingsStoreTest, FilesWithCarriageReturnLineEndsLoadAsWithCrLf) {
    const std::string good = kGoodFile;
    auto replaced = [&](const std::string& end) {
        std::string text;
        for (char c : good)
            if (c != '\n') text += c == '\r' ? end : std::string(1, c);
        return text;
    };
    for (const std::string& text :
         {replaced("\r"), replaced("\r\r\n"), good.substr(0, good.size() - 1)}) {
        SCOPED_TRACE(::testing::PrintToString(text.substr(0, 30)));
        settings = Settings{};
        DerivePaths(settings, dir.path());
        WriteFile(iniPath(), text);
        EXPECT_FALSE(store.LoadSettings()) << "no first run";
        EXPECT_TRUE(windows.messages.empty());
        EXPECT_EQ(settings.YourCall, "dl1abc");
        EXPECT_EQ(settings.RunMode, 3);
        EXPECT_EQ(settings.MovedPath, "/srv/arc");
        EXPECT_EQ(settings.MoveArchives, 1);
        EXPECT_EQ(settings.KillDecodedTime, "3.5");
    }
}

void ExpectFirstRunState(const Settings& settings, const SetupDialogSlot& setup,
                         const WindowState& mainWindow, const RecordingWindowSystem& windows) {
    ASSERT_EQ(windows.messages.size(), 1u);
    EXPECT_EQ(windows.messages[0],
              "Tarvex.ini file not found!\r\nNow writing a new .INI file\r\n"
              "with Your next choices ....\r\n");
    EXPECT_EQ(settings.YourCall, "NoCall");
    EXPECT_EQ(settings.RunMode, 2);
    EXPECT_EQ(settings.InfoPattern, "*.inf");
    EXPECT_EQ(settings.ArchPattern, "*.a*;*.zip;*.exe");
    EXPECT_EQ(settings.SplitPattern, "*.7*;*.p*;*.err;*.cor");
    EXPECT_EQ(settings.MovedPath, DefaultMovedPath());
    for (Switch flag : {settings.Info2Message, settings.KillInfo, settings.KillUnDecoded,
                        settings.KillDecoded, settings.MoveArchives})
        EXPECT_EQ(flag, 0);

    ASSERT_TRUE(setup.Exists());
    const SetupDialogModel& dialog = *setup.Current();
    EXPECT_TRUE(dialog.window.visible());
    EXPECT_FALSE(dialog.Enabled(SetupControl::VSElastic2));
    EXPECT_FALSE(mainWindow.enabled());
    EXPECT_EQ(dialog.Text(SetupField::Txt_Call), "NoCall");
    EXPECT_EQ(dialog.ComboText(), "Run Normal");
    EXPECT_EQ(dialog.ComboIndex(), 2);
    EXPECT_EQ(dialog.Text(SetupField::Txt_InfPattern), "*.inf");
    EXPECT_EQ(dialog.Text(SetupField::Txt_ArcExt), "*.a*;*.zip;*.exe");
    EXPECT_EQ(dialog.Text(SetupField::Txt_SplitPattern), "*.7*;*.p*;*.err;*.cor");
    EXPECT_EQ(dialog.Text(SetupField::Txt_ArcPath), DefaultMovedPath());
    EXPECT_EQ(dialog.Text(SetupField::Txt_InfoFilesDays), "7");
    EXPECT_EQ(dialog.Text(SetupField::Txt_DecodedDays), "3");
    EXPECT_EQ(dialog.Text(SetupField::Txt_UndecodedDays), "90");
    for (int box = 0; box < kSetupBoxCount; ++box)
        EXPECT_FALSE(dialog.Checked(static_cast<SetupBox>(box)));
}

// A settings file is a few hundred bytes; a file of more than 1 MiB is no settings file.
TEST_F(SettingsStoreTest, AFileLargerThanOneMebibyteTakesTheFirstRunPath) {
    std::string big = kGoodFile;
    while (big.size() <= 1024 * 1024) big += "; " + std::string(1000, 'x') + "\r\n";
    WriteFile(iniPath(), big);
    EXPECT_TRUE(store.LoadSettings());
    ExpectFirstRunState(settings, setup, mainWindow, windows);
    std::string justFits = kGoodFile;
    justFits.resize(1024 * 1024, ' ');
    WriteFile(iniPath(), justFits);
    Settings read;
    EXPECT_TRUE(ReadSettingsFile(iniPath(), read));
}

TEST_F(SettingsStoreTest, MissingFileTakesTheFirstRunPathAndWritesNothing) {
    EXPECT_TRUE(store.LoadSettings());
    ExpectFirstRunState(settings, setup, mainWindow, windows);
    EXPECT_EQ(ReadFile(iniPath()), "<missing>");
}

TEST_F(SettingsStoreTest, OneDamagedNumberResetsEveryFieldToTheDefaults) {
    std::string damaged = kGoodFile;
    damaged.replace(damaged.find("KillDecoded=0"), 13, "KillDecoded=x");
    WriteFile(iniPath(), damaged);
    EXPECT_TRUE(store.LoadSettings());
    ExpectFirstRunState(settings, setup, mainWindow, windows);  // YourCall back to "NoCall"
    EXPECT_EQ(ReadFile(iniPath()), damaged);
}

TEST_F(SettingsStoreTest, EmptyRunModeTakesTheFirstRunPath) {
    WriteFile(iniPath(), "[Options]\r\nYourCall=dl1abc\r\nRunMode=\r\n");
    EXPECT_TRUE(store.LoadSettings());
    EXPECT_EQ(settings.YourCall, "NoCall");
}

TEST_F(SettingsStoreTest, FileWithoutKillTimesLoadsWithEmptyDayLimits) {
    std::string file = kGoodFile;
    file.erase(file.find("[Kill Times]"));
    WriteFile(iniPath(), file);
    EXPECT_FALSE(store.LoadSettings());
    EXPECT_TRUE(windows.messages.empty());
    EXPECT_EQ(settings.KillInfoTime, "");
    EXPECT_EQ(settings.KillUnDecTime, "");
    EXPECT_EQ(settings.KillDecodedTime, "");
}

TEST_F(SettingsStoreTest, SaveWritesAFileFromNothingInTheFixedOrder) {
    settings.YourCall = "DL1ABC";
    settings.RunMode = 4;
    settings.InfoPattern = "*.inf";
    settings.ArchPattern = "*.zip";
    settings.SplitPattern = "*.7*";
    settings.MovedPath = "/srv/arc";
    settings.KillUnDecoded = 1;
    settings.KillInfoTime = "stale";  // the dialog's fields win over the record
    SetupDialogModel& dialog = setup.Get();
    dialog.SetText(SetupField::Txt_InfoFilesDays, "14");
    dialog.SetText(SetupField::Txt_UndecodedDays, "90");
    dialog.SetText(SetupField::Txt_DecodedDays, "");

    EXPECT_TRUE(store.SaveSettings());
    EXPECT_EQ(ReadFile(iniPath()),
              "[Options]\r\nYourCall=DL1ABC\r\nRunMode=4\r\n"
              "[Files Options]\r\nInfoPattern=*.inf\r\nArchPattern=*.zip\r\nSplitPattern=*.7*\r\n"
              "MovedPath=/srv/arc\r\n"
              "[Kill Options]\r\nInfo2Message=0\r\nKillInfo=0\r\nKillUnDecoded=1\r\n"
              "KillDecoded=0\r\nMoveArchives=0\r\n"
              "[Kill Times]\r\nKillInfoTime=14\r\nKillUnDecTime=90\r\nKillDecodedTime=\r\n");
    EXPECT_FALSE(windows.RunEnded());
}

TEST_F(SettingsStoreTest, SaveThenLoadGivesTheSameRecord) {
    WriteFile(iniPath(), kGoodFile);
    ASSERT_FALSE(store.LoadSettings());
    const Settings before = settings;
    setup.Get();  // the dialog's day fields hold the loaded limits
    ASSERT_TRUE(store.SaveSettings());
    Settings reread;
    DerivePaths(reread, dir.path());
    ASSERT_TRUE(ReadSettingsFile(iniPath(), reread));
    EXPECT_EQ(reread.YourCall, before.YourCall);
    EXPECT_EQ(reread.KillUnDecTime, before.KillUnDecTime);
    EXPECT_EQ(reread.MoveArchives, before.MoveArchives);
}

TEST_F(SettingsStoreTest, FailedWriteShowsTheMessageAndEndsTheProgram) {
    DerivePaths(settings, dir / "no-such-folder");
    EXPECT_FALSE(store.SaveSettings());
    ASSERT_EQ(windows.messages.size(), 1u);
    EXPECT_EQ(windows.messages[0],
              "Cant write the .INI file!\n\r\n\rCheck your configuration\n\r\n\r");
    EXPECT_TRUE(windows.RunEnded());
    EXPECT_NE(windows.EndStatus(), 0);
}

}  // namespace
}  // namespace tarvex::test
