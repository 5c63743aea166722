// SPDX-License-Identifier: GPL-3.0-or-later
// A dry run foresees what the start would fail at for want of a folder to write into: each
// such failure is a line on standard error, and the dry run ends with the status that the
// start then ends with.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "endtoend/TarvexRun.h"
#include "support/RealFaults.h"
#include "support/Snapshot.h"
#include "support/Terminal.h"

namespace tarvex::test {
namespace {

using namespace std::chrono_literals;

const std::vector<std::string> kEnglishWithoutDisplay = {
    "QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY=", "LC_ALL=C", "LANGUAGE="};

struct Ended {
    int status;
    std::string out;
    std::string err;
};
// As the user whose terminal it is: root would refuse some of these folders before any pass.
Ended Start(const std::string& terminal, std::vector<std::string> args) {
    TarvexRun run(
        terminal,
        {.args = std::move(args), .env = kEnglishWithoutDisplay, .asNobody = RunningAsRoot()});
    const int status = run.WaitForExit(60s);
    return {status, run.Out(), run.Err()};
}

TEST(ForeseenFailures, ADryRunTellsWhatTheStartWouldFailAtAndEndsWithItsStatus) {
    const bool realFaults = RunningAsRoot() && PrivateMounts();
    struct Case {
        const char* name;
        std::string movedPath;  // below the terminal directory, or as it stands when absolute
        std::function<void(const TempDir&, Mounts&)> make;
        std::string err;  // the dry run's standard error after "tarvex: "
        bool needsRealFaults = false;
        bool withArchives = true;
    };
    // Each archive the start would leave where it is, and why.
    const auto archiveFails = [](const std::string& shown, const std::string& why) {
        return "would fail to move 7decode/new.arj to " + shown + ": " + why +
               "\ntarvex: would fail to move 7decode/old.zip to " + shown + ": " + why + "\n";
    };
    const auto nothing = [](const TempDir&, Mounts&) {};
    const std::vector<Case> cases = {
        {"a Windows path", "C:\\Hamradio\\Archiv", nothing,
         archiveFails("C:\\Hamradio\\Archiv",
                      "a Windows path (a drive letter or backslashes) names no folder on this "
                      "system; set MovedPath to one of its own folders")},
        {"a typo", "archiv", nothing, archiveFails("archiv", "No such file or directory")},
        {"a file, no folder", "archive.txt",
         [](const TempDir& dir, Mounts&) { WriteFile(dir / "archive.txt", "notes"); },
         archiveFails("archive.txt", "Not a directory")},
        {"a read-only archive folder", "archive",
         [](const TempDir& dir, Mounts& mounts) { mounts.readOnly.emplace(dir / "archive"); },
         archiveFails("archive", "Read-only file system"), true},
        {"no mail/receive", "archive",
         [](const TempDir& dir, Mounts&) { std::filesystem::remove_all(dir / "mail"); },
         "would fail to write the message \"TARVEX Archives Mover Report\" in mail/receive: No "
         "such file or directory\n"},
        {"a read-only mail/receive", "archive",
         [](const TempDir& dir, Mounts& mounts) { mounts.readOnly.emplace(dir / "mail/receive"); },
         "would fail to write the message \"TARVEX Archives Mover Report\" in mail/receive: "
         "Read-only file system\n",
         true},
        // No archive to move today: told, but today's start would not fail.
        {"no archive yet, a typo", "archiv", nothing,
         "a start would fail to move an archive to archiv once there is one: No such file or "
         "directory\n",
         false, false},
        {"all well", "archive", nothing, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRealFaults && !realFaults) {
            std::printf("skipped \"%s\": a read-only bind mount needs root\n", c.name);
            continue;
        }
        TempDir dir;
        std::filesystem::create_symlink(TarvexBinary(), dir / "tarvex");
        MakeFolder(dir / "mail/receive");
        MakeFolder(dir / "archive");
        MakeFolder(dir / "7decode");
        if (c.withArchives) {
            WriteFile(dir / "7decode/new.arj", "archive");
            WriteFile(dir / "7decode/old.zip", "archive");
        }
        const std::string movedPath =
            c.movedPath.starts_with("C:") ? c.movedPath : dir / c.movedPath;
        WriteFile(
            dir / "Tarvex.ini",
            SettingsFileText({{"RunMode", "0"}, {"MoveArchives", "1"}, {"MovedPath", movedPath}}));
        if (RunningAsRoot()) {
            GiveToNobody(dir.path());
            for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
                GiveToNobody(entry.path().string());
        }
        Mounts mounts;
        c.make(dir, mounts);
        if (mounts.readOnly) {
            ASSERT_TRUE(mounts.readOnly->mounted()) << mounts.readOnly->reason();
        }
        const auto before = DescribeTree(dir.path());

        const Ended dryRun = Start(dir.path(), {"--dry-run"});
        EXPECT_EQ(dryRun.err, c.err.empty() ? "" : "tarvex: " + c.err);
        const bool fails = c.err.starts_with("would fail");
        EXPECT_EQ(dryRun.status, fails ? 1 : 0);
        EXPECT_EQ(DescribeTree(dir.path()), before);
        if (c.err.empty()) {
            EXPECT_EQ(dryRun.out,
                      "move 7decode/new.arj -> archive/new.arj\n"
                      "move 7decode/old.zip -> archive/old.zip\n"
                      "write message \"TARVEX Archives Mover Report\" to DL1ABC in mail/receive\n");
        }

        EXPECT_EQ(Start(dir.path(), {}).status, dryRun.status) << "the start itself";
    }
}

}  // namespace
}  // namespace tarvex::test
