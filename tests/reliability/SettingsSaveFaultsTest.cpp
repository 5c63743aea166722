// SPDX-License-Identifier: GPL-3.0-or-later
// SaveSettings under faults that the profile functions' own tests do not reach: a save that
// fails part of the way through, and a settings file that is no regular file. The settings file
// holds its old text or its new text, never a mixture of the two; nothing is written through a
// link; nothing blocks on a pipe. (A missing folder, a read-only file or folder and a full disk
// for a single key are the profile functions' own tests.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "model/SetupDialogModel.h"
#include "settings/SettingsStore.h"
#include "support/SettingsFile.h"
#include "support/Snapshot.h"
#include "support/Terminal.h"

namespace tarvex::test {
namespace {

// A settings file that a user has padded with a comment block, as after years of use.
std::string OldSettingsText(std::size_t commentBytes) {
    return "; " + std::string(commentBytes, '-') + "\r\n" +
           SettingsFileText({{"YourCall", "dl1abc"},
                             {"ArchPattern", "*.zip"},
                             {"SplitPattern", "*.7*"},
                             {"MovedPath", "/srv/arc"}});
}

// The save of a program whose settings folder is `programDir`.
class Saver {
public:
    explicit Saver(const std::string& programDir) { DerivePaths(settings, programDir); }

    // Changes every stored field, each value longer than the one in the old file: switches
    // deletion on with a limit, the kind of change that must never land half-way.
    bool SaveNewSettings() {
        settings.YourCall = "DL1ABC-15 portable";
        settings.RunMode = 0;
        settings.InfoPattern = "*.inf;*.info";
        settings.ArchPattern = "*.zip;*.arj;*.lzh";
        settings.SplitPattern = "*.7*;*.p*;*.err;*.cor";
        settings.MovedPath = "/srv/archive/packet-radio";
        settings.KillUnDecoded = 1;
        SetupDialogModel& dialog = setupDialog.Get();
        dialog.SetText(SetupField::Txt_InfoFilesDays, "14");
        dialog.SetText(SetupField::Txt_UndecodedDays, "365");
        dialog.SetText(SetupField::Txt_DecodedDays, "30");
        return store.SaveSettings(dialog.SettingsToSave()).ok();
    }

    Settings settings;
    SetupDialogSlot setupDialog{settings};
    SettingsStore store{settings};
};

TEST(SettingsSaveFaults, ASaveThatFailsPartOfTheWayLeavesTheOldFile) {
    SKIP_WITHOUT_REAL_FAULTS();
    TempDir dir;
    TinyDisk disk(dir / "terminal");  // four pages of 4096 bytes
    ASSERT_TRUE(disk.mounted()) << disk.reason();
    // The old file fits one page with room for a few longer values; the disk has one page
    // left, enough for a copy of one page but not of two: the save runs out of room part of
    // the way through, when the file grows past its first page.
    const std::string old = OldSettingsText(4096 - 60 - OldSettingsText(0).size());
    WriteFile(disk.folder() + "/Tarvex.ini", old);
    WriteFile(disk.folder() + "/filler", std::string(2 * 4096, 'f'));

    Saver saver(disk.folder());
    EXPECT_FALSE(saver.SaveNewSettings());
    const std::string now = ReadFile(disk.folder() + "/Tarvex.ini");
    EXPECT_TRUE(now == old) << "neither the old nor the new settings:\n" << now;
    Names hidden;
    for (const std::string& name : FolderEntries(disk.folder()))
        if (name.starts_with(".")) hidden.push_back(name);
    EXPECT_EQ(hidden, Names{});
}

struct KindCase {
    const char* name;
    std::function<void(const TempDir&)> make;
    bool saved;
};

TEST(SettingsSaveFaults, ASettingsFileThatIsNoRegularFileIsNeverWrittenThrough) {
    const std::string elsewhere = OldSettingsText(10);
    const KindCase cases[] = {
        {"a folder", [](const TempDir& d) { MakeFolder(d / "Tarvex.ini"); }, false},
        {"a FIFO", [](const TempDir& d) { MakeFifo(d / "Tarvex.ini"); }, false},
        {"a dangling link",
         [](const TempDir& d) { MakeLink(d / "elsewhere/none", d / "Tarvex.ini"); }, false},
        {"a link to a file elsewhere",
         [&](const TempDir& d) {
             WriteFile(d / "elsewhere/settings", elsewhere);
             MakeLink(d / "elsewhere/settings", d / "Tarvex.ini");
         },
         true},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        MakeFolder(dir / "elsewhere");
        c.make(dir);
        const std::string before = Describe(dir / "Tarvex.ini");
        Saver saver(dir.path());
        EXPECT_EQ(saver.SaveNewSettings(), c.saved);
        if (c.saved) {
            // The link is replaced by a settings file holding the new values ...
            EXPECT_FALSE(IsLink(dir / "Tarvex.ini"));
            Settings reread;
            DerivePaths(reread, dir.path());
            ASSERT_TRUE(ReadSettingsFile(IniFilePath(reread), reread));
            EXPECT_EQ(reread.MovedPath, "/srv/archive/packet-radio");
            EXPECT_EQ(reread.KillUnDecTime, "365");
        } else {
            EXPECT_EQ(Describe(dir / "Tarvex.ini"), before);
        }
        // ... and nothing is written through it.
        EXPECT_EQ(Describe(dir / "elsewhere/settings"), c.saved ? elsewhere : "<missing>");
        EXPECT_EQ(Describe(dir / "elsewhere/none"), "<missing>");
        EXPECT_EQ(HiddenEntries(dir.path()), Names{});
    }
}

TEST(SettingsSaveFaults, AProgramFolderWithAnyNameSavesAndLoads) {
    for (const char* name : {"two words", "-starts with a dash", "Funkger\xC3\xA4t \xC3\x9F",
                             "\xE6\x97\xA5\xE6\x9C\xAC"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        MakeFolder(dir / name);
        Saver saver(dir / name);
        ASSERT_TRUE(saver.SaveNewSettings());
        Settings reread;
        DerivePaths(reread, dir / name);
        ASSERT_TRUE(ReadSettingsFile(IniFilePath(reread), reread));
        EXPECT_EQ(reread.YourCall, "DL1ABC-15 portable");
        EXPECT_EQ(reread.KillUnDecTime, "365");
    }
}

}  // namespace
}  // namespace tarvex::test
