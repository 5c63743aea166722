// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "model/SetupDialogModel.h"
#include "settings/SettingsStore.h"
#include "support/SettingsFile.h"
#include "support/TempDir.h"

namespace tarvex::test {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// SettingsFileText also writes keys not named here: KillDecoded comes out as 0, which the
// damaged-number test searches for. Other tests cut the text at "[Kill Times]" or drop its last
// byte, so a change to this text or its layout reaches them too.
const std::string kGoodFile = SettingsFileText({{"YourCall", "dl1abc"},
                                                {"RunMode", "3"},
                                                {"ArchPattern", "*.zip"},
                                                {"SplitPattern", "*.7*"},
                                                {"MovedPath", "/srv/arc"},
                                                {"KillInfo", "1"},
                                                {"KillUnDecoded", "1"},
                                                {"MoveArchives", "1"},
                                                {"KillInfoTime", "14"},
                                                {"KillUnDecTime", "10 days"},
                                                {"KillDecodedTime", "3.5"}});

// Gives each test its own folder and one settings record that the dialog slot and the store both
// work on. Tests change or reload that record after the two are built, and a later load or save
// goes by its current contents.
class SettingsStoreTest : public ::testing::Test {
protected:
    // Runs after all members are built, so the store sees the derived paths only because it shares
    // the record.
    SettingsStoreTest() { DerivePaths(settings, dir.path()); }

    std::string iniPath() const { return dir / "Tarvex.ini"; }

    TempDir dir;
    // Must stay declared before setup and store: members are initialized in declaration order, and
    // both take this record.
    Settings settings;
    SetupDialogSlot setup{settings};
    SettingsStore store{settings};
};

TEST_F(SettingsStoreTest, GoodFileLoadsEveryField) {
    WriteFile(iniPath(), kGoodFile);
    EXPECT_TRUE(store.LoadSettings());
    EXPECT_EQ(settings.YourCall, "dl1abc");
    EXPECT_EQ(settings.RunMode, 3);
    EXPECT_EQ(settings.ArchPattern, "*.zip");
    EXPECT_EQ(settings.MovedPath, "/srv/arc");
    EXPECT_EQ(settings.KillInfo, 1);
    // The list for kGoodFile leaves this key out, so the 0 comes from the line SettingsFileText
    // writes for it.
    EXPECT_EQ(settings.KillDecoded, 0);
    EXPECT_EQ(settings.MoveArchives, 1);
    EXPECT_EQ(settings.KillInfoTime, "14");
    EXPECT_EQ(settings.KillUnDecTime, "10 days");  // a day limit is kept as its text
    EXPECT_EQ(settings.KillDecodedTime, "3.5");
}

// A file with CR-only line ends, one converted twice (CR CR LF), one ending in a lone CR.
TEST_F(SettingsStoreTest, FilesWithCarriageReturnLineEndsLoadAsWithCrLf) {
    const std::string good = kGoodFile;
    // Drops every LF and puts `end` in place of every CR, so each CR LF pair becomes one `end`:
    // with "\r\r\n", "RunMode=3\r\n" turns into "RunMode=3\r\r\n".
    auto replaced = [&](const std::string& end) {
        std::string text;
        for (char c : good)
            if (c != '\n') text += c == '\r' ? end : std::string(1, c);
        return text;
    };
    // Cutting one byte removes only the final LF, which leaves the lone CR at the end.
    for (const std::string& text :
         {replaced("\r"), replaced("\r\r\n"), good.substr(0, good.size() - 1)}) {
        SCOPED_TRACE(::testing::PrintToString(text.substr(0, 30)));
        // Without a fresh record, values loaded in the previous round could satisfy the checks
        // below. The assignment wipes the derived paths as well, so they are set again before the
        // load.
        settings = Settings{};
        DerivePaths(settings, dir.path());
        WriteFile(iniPath(), text);
        EXPECT_TRUE(store.LoadSettings());
        EXPECT_EQ(settings.YourCall, "dl1abc");
        EXPECT_EQ(settings.RunMode, 3);
        EXPECT_EQ(settings.MovedPath, "/srv/arc");
        EXPECT_EQ(settings.MoveArchives, 1);
        EXPECT_EQ(settings.KillDecodedTime, "3.5");
    }
}

// A settings file is a few hundred bytes; a file of more than 1 MiB is no settings file.
TEST_F(SettingsStoreTest, AFileLargerThanOneMebibyteCannotBeRead) {
    // The padding is made of comment lines, so the settings themselves stay valid and size is the
    // only ground for refusal. The loop stops at the first length above 1,048,576 bytes.
    std::string big = kGoodFile;
    while (big.size() <= 1024 * 1024) big += "; " + std::string(1000, 'x') + "\r\n";
    WriteFile(iniPath(), big);
    EXPECT_FALSE(store.LoadSettings());
    std::string justFits = kGoodFile;
    // Exactly 1,048,576 bytes, filled up with spaces: the limit itself is still accepted.
    justFits.resize(1024 * 1024, ' ');
    WriteFile(iniPath(), justFits);
    Settings read;
    EXPECT_TRUE(ReadSettingsFile(iniPath(), read));
}

TEST_F(SettingsStoreTest, AMissingFileADamagedNumberOrAnEmptyRunModeCannotBeRead) {
    std::string damaged = kGoodFile;
    // Both texts are 13 characters long, so only the digit changes. If the key were not found,
    // replace would throw std::out_of_range.
    damaged.replace(damaged.find("KillDecoded=0"), 13, "KillDecoded=x");
    // Nothing has been written yet, so this is the missing-file case; the next check shows that a
    // failed load creates no file.
    EXPECT_FALSE(store.LoadSettings());
    EXPECT_EQ(ReadFile(iniPath()), "<missing>");
    for (const std::string& text :
         {damaged, std::string("[Options]\r\nYourCall=dl1abc\r\nRunMode=\r\n")}) {
        WriteFile(iniPath(), text);
        EXPECT_FALSE(store.LoadSettings()) << text;
        // A refused file keeps its bytes: loading neither repairs nor rewrites it.
        EXPECT_EQ(ReadFile(iniPath()), text);
    }
}

TEST_F(SettingsStoreTest, FileWithoutKillTimesLoadsWithEmptyDayLimits) {
    std::string file = kGoodFile;
    // Erases from the section header to the end of the text, so all three day limits go while the
    // Kill Options switches stay.
    file.erase(file.find("[Kill Times]"));
    WriteFile(iniPath(), file);
    EXPECT_TRUE(store.LoadSettings());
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
    // An empty field is still saved, as "KillDecodedTime=" with nothing after it, not left out.
    dialog.SetText(SetupField::Txt_DecodedDays, "");

    EXPECT_TRUE(store.SaveSettings(dialog.SettingsToSave()));
    // Comparing the whole text pins section order, key order and CR LF ends, and also the zeros of
    // switches this test never sets, such as Info2Message.
    EXPECT_EQ(ReadFile(iniPath()),
              "[Options]\r\nYourCall=DL1ABC\r\nRunMode=4\r\n"
              "[Files Options]\r\nInfoPattern=*.inf\r\nArchPattern=*.zip\r\nSplitPattern=*.7*\r\n"
              "MovedPath=/srv/arc\r\n"
              "[Kill Options]\r\nInfo2Message=0\r\nKillInfo=0\r\nKillUnDecoded=1\r\n"
              "KillDecoded=0\r\nMoveArchives=0\r\n"
              "[Kill Times]\r\nKillInfoTime=14\r\nKillUnDecTime=90\r\nKillDecodedTime=\r\n");
}

TEST_F(SettingsStoreTest, SaveThenLoadGivesTheSameRecord) {
    WriteFile(iniPath(), kGoodFile);
    ASSERT_TRUE(store.LoadSettings());
    const Settings before = settings;
    // The dialog's day fields hold the loaded limits.
    ASSERT_TRUE(store.SaveSettings(setup.Get().SettingsToSave()));
    // A separate record, because `settings` already holds these values and would match even if the
    // file did not.
    Settings reread;
    DerivePaths(reread, dir.path());
    ASSERT_TRUE(ReadSettingsFile(iniPath(), reread));
    EXPECT_EQ(reread.YourCall, before.YourCall);
    EXPECT_EQ(reread.KillUnDecTime, before.KillUnDecTime);
    EXPECT_EQ(reread.MoveArchives, before.MoveArchives);
}

// A settings file brought over from Windows in capitals is read and saved back as it is
// named, with no twin beside it. (Windows itself finds a name in any case.)
TEST_F(SettingsStoreTest, ASettingsFileInCapitalsIsSavedBackIntoItself) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows finds Tarvex.ini in any letter case by itself";
#endif
    WriteFile(dir / "TARVEX.INI", kGoodFile);
    ASSERT_TRUE(store.LoadSettings());
    EXPECT_EQ(settings.YourCall, "dl1abc");
    settings.YourCall = "DL1ABC-15";
    ASSERT_TRUE(store.SaveSettings(setup.Get().SettingsToSave()));
    // FolderEntries lists dot files too, so a hidden temporary left by the save would also fail
    // here.
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"TARVEX.INI"});
    EXPECT_NE(ReadFile(dir / "TARVEX.INI").find("YourCall=DL1ABC-15\r\n"), std::string::npos);
}

TEST_F(SettingsStoreTest, AFailedWriteSaysWhere) {
    // Points the existing store at a folder that was never created, so the save has nowhere to
    // write.
    DerivePaths(settings, dir / "no-such-folder");
    const FileStatus saved = store.SaveSettings(setup.Get().SettingsToSave());
    EXPECT_FALSE(saved);
    EXPECT_NE(saved.ToString().find(dir / "no-such-folder"), std::string::npos) << saved.ToString();
}

}  // namespace
}  // namespace tarvex::test
