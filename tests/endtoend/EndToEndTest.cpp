// SPDX-License-Identifier: GPL-3.0-or-later
// The real program, run in a terminal directory made for each test: the files it leaves are
// what a user would find.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "endtoend/TarvexRun.h"
#include "support/RunModes.h"
#include "support/Snapshot.h"

namespace tarvex::test {
namespace {

using namespace std::chrono_literals;
using test::ReadFile;
using test::Switches;

// The terminal directory starts with six files in 7decode. Converting takes new.inf and old.inf,
// the mover takes new.arj and old.zip, and the deletion takes old.7pl, so only new.p01 is left.
TEST_F(EndToEndTest, HiddenRunWithEveryPassLeavesMessagesAndEnds) {
    WriteSettings(
        {.runMode = 0, .info2Message = 1, .killUnDecoded = 1, .killDecoded = 1, .moveArchives = 1});
    TarvexRun run(dir.path());
    EXPECT_EQ(run.WaitForExit(60s), 0);
    EXPECT_EQ(In("7decode"), (std::vector<std::string>{"new.p01"}));
    EXPECT_EQ(In("7plusold"), (std::vector<std::string>{"new.p02"}));
    EXPECT_EQ(In("archive"), (std::vector<std::string>{"new.arj", "old.zip"}));
    // The content is compared as well as the name, so a move that left an empty or cut-off archive
    // would fail here.
    EXPECT_EQ(ReadFile(dir / "archive/old.zip"), "7PLUS test file 7decode/old.zip\r\n");
    // Two information messages and the mover report; archive moving means no deletion report.
    ASSERT_EQ(In("mail/receive").size(), 3u);
    // Messages are counted by title rather than looked up by index, so the test does not depend on
    // which one comes first. Each comparison adds 0 or 1.
    int infos = 0, movers = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string text = Message(i);
        // rfind with position 0 can only match at the very start, so this checks the message
        // header and not a later occurrence.
        EXPECT_EQ(text.rfind("N\r\nDL1ABC\r\nSYSTEM\r\n\r\n", 0), 0u) << text;
        infos += text.find("Text of 7Plus Info file") != std::string::npos;
        movers += text.find("TARVEX Archives Mover Report") != std::string::npos;
    }
    EXPECT_EQ(infos, 2);
    EXPECT_EQ(movers, 1);
}

TEST_F(EndToEndTest, IconicAndExitDeletesByAgeAndReports) {
    // With moveArchives off, both archives stay. killInfo removes old.inf and killUnDecoded
    // removes old.7pl, which leaves four of the six files. All three deletion passes share one
    // report.
    WriteSettings({.runMode = 3, .killInfo = 1, .killUnDecoded = 1, .killDecoded = 1});
    TarvexRun run(dir.path());
    EXPECT_EQ(run.WaitForExit(60s), 0);
    EXPECT_EQ(In("7decode"),
              (std::vector<std::string>{"new.arj", "new.inf", "new.p01", "old.zip"}));
    EXPECT_EQ(In("7plusold"), (std::vector<std::string>{"new.p02"}));
    ASSERT_EQ(In("mail/receive").size(), 1u);
    const std::string report = Message(0);
    EXPECT_NE(report.find("TARVEX Files Killer Report\r\n"), std::string::npos);
    EXPECT_NE(report.find(" I have deleted 1 Old 7plus Files in Dir: \r\n " + dir / "7plusold"),
              std::string::npos);
    EXPECT_NE(report.find(" I have deleted 1 Undecoded 7plus Files in Dir: \r\n"),
              std::string::npos);
}

TEST_F(EndToEndTest, NormalAndExitEndsEvenWithoutAPass) {
    // No pass is switched on, so there is no report to wait for. The exit status alone shows that
    // this mode closes its window by itself.
    WriteSettings({.runMode = 4});
    TarvexRun run(dir.path());
    EXPECT_EQ(run.WaitForExit(60s), 0);
    EXPECT_TRUE(In("mail/receive").empty());
}

// Each row of the run-mode table with the real program, which deletes an old part and reports:
// one that ends does so after its report; one that stays open takes a request to come to the
// front after its report, and is still running then.
class EndToEndRunModeTest : public EndToEndTest,
                            public ::testing::WithParamInterface<RunModeOutcome> {};

TEST_P(EndToEndRunModeTest, TheProgramEndsAfterItsPassesOrStaysOpenAsTheRunModeSays) {
    const RunModeOutcome& c = GetParam();
    WriteSettings({.runMode = c.runMode, .killUnDecoded = 1});
    TarvexRun run(dir.path(), {.args = c.window ? std::vector<std::string>{"--window"}
                                                : std::vector<std::string>{}});
    // The report shows the passes are over.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (In("mail/receive").empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(In("mail/receive").size(), 1u);
    EXPECT_EQ(In("7decode"),
              (std::vector<std::string>{"new.arj", "new.inf", "new.p01", "old.inf", "old.zip"}));
    if (c.ends)
        EXPECT_EQ(run.WaitForExit(60s), 0);
    else {
        EXPECT_TRUE(run.TakesARaiseRequest(dir.path(), 60s));
        EXPECT_EQ(run.WaitForExit(0ms), -1);
    }
}

INSTANTIATE_TEST_SUITE_P(RunModes, EndToEndRunModeTest, ::testing::ValuesIn(kRunModeOutcomes),
                         RunModeTestName);

// On the offscreen platform the tests run on, no message box can be seen: its text goes to the
// error output and the run ends, instead of waiting for ever.
TEST_F(EndToEndTest, FirstRunWithNothingToShowItOnEndsAndWritesNothing) {
    // No settings are written first, so this start finds no Tarvex.ini.
    TarvexRun run(dir.path());
    EXPECT_EQ(run.WaitForExit(30s), 1);
    // Qt may say something of its own before.
    const std::string errors = run.Err();
    EXPECT_TRUE(
        errors.ends_with("TARVEX v.3.30.beta: Tarvex.ini file not found!\nNow writing a "
                         "new .INI file\nwith Your next choices ....\n"))
        << errors;
    // Although the message speaks of writing a new file, none may exist after this run.
    EXPECT_EQ(ReadFile(dir / "Tarvex.ini"), "<missing>");
    EXPECT_TRUE(In("mail/receive").empty());
    EXPECT_EQ(In("7decode").size(), 6u);
}

TEST_F(EndToEndTest, SecondInstanceEndsWithoutTouchingAnything) {
    WriteSettings({.runMode = 2});
    TarvexRun first(dir.path());
    // The first instance holds the lock once it has shown its window.
    ASSERT_TRUE(first.WaitForTheLock(dir.path(), 60s));
    ASSERT_EQ(first.WaitForExit(0ms), -1);

    WriteSettings(
        {.runMode = 0, .info2Message = 1, .killUnDecoded = 1, .killDecoded = 1, .moveArchives = 1});
    const auto before = DescribeTree(dir.path());
    TarvexRun second(dir.path());
    EXPECT_EQ(second.WaitForExit(60s), 3);
    EXPECT_EQ(second.Err(), "tarvex: another TARVEX is running in " + dir.path() +
                                ", so this one ends without doing anything\n");
    EXPECT_EQ(DescribeTree(dir.path()), before);
    EXPECT_EQ(In("7decode").size(), 6u);
    EXPECT_EQ(In("7plusold").size(), 2u);
    EXPECT_TRUE(In("mail/receive").empty());
    EXPECT_TRUE(In("archive").empty());
}

TEST_F(EndToEndTest, WithoutADisplayOnlyAHiddenRunGoesOn) {
    const std::vector<std::string> noDisplay = {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY="};
    WriteSettings({.runMode = 2});
    {
        TarvexRun windowed(dir.path(), {.env = noDisplay});
        EXPECT_EQ(windowed.WaitForExit(30s), 2);
    }
    WriteSettings({.runMode = 0, .killUnDecoded = 1});
    {
        // --window asks for the window whatever the run mode, so it needs a display as well.
        TarvexRun window(dir.path(), {.args = {"--window"}, .env = noDisplay});
        EXPECT_EQ(window.WaitForExit(30s), 2);
        EXPECT_NE(window.Err().find("--window"), std::string::npos) << window.Err();
        EXPECT_TRUE(In("mail/receive").empty());
    }
    TarvexRun hidden(dir.path(), {.env = noDisplay});
    EXPECT_EQ(hidden.WaitForExit(60s), 0);
    EXPECT_EQ(In("mail/receive").size(), 1u);
}

}  // namespace
}  // namespace tarvex::test
