// SPDX-License-Identifier: GPL-3.0-or-later
// The real program's arguments, exit statuses and what it says on its standard output and
// error; "touched nothing" is the whole terminal directory compared before and after.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "endtoend/TarvexRun.h"
#include "platform/InstanceLock.h"
#include "platform/Translation.h"
#include "support/GermanNumbers.h"
#include "support/RealFaults.h"
#include "support/Snapshot.h"
#include "support/Terminal.h"

namespace tarvex::test {
namespace {

using namespace std::chrono_literals;

const std::vector<std::string> kNoDisplay = {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY="};
const Switches kEveryPass = {
    .runMode = 0, .info2Message = 1, .killUnDecoded = 1, .killDecoded = 1, .moveArchives = 1};

class CommandLineTest : public EndToEndTest {
protected:
    // Runs the program to its end with the settings file as it is.
    struct Finished {
        int status;
        std::string out;
        std::string err;
    };
    Finished Run(RunOptions options) {
        TarvexRun run(dir.path(), std::move(options));
        const int status = run.WaitForExit(60s);
        return {status, run.Out(), run.Err()};
    }
};

TEST_F(CommandLineTest, HelpAndVersionNeedNoDisplayAndTouchNothing) {
    // Every pass switched on: a start without the options would change a lot.
    WriteSettings(kEveryPass);
    const auto before = DescribeTree(dir.path());
    for (const std::string option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const Finished help = Run({.args = {option}, .env = kNoDisplay});
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.out.rfind("Usage: tarvex [--dry-run] [--verbose] [--window]\n", 0), 0u)
            << help.out;
        for (const char* part : {"--dry-run", "--verbose", "--window", "--version", "tarvex-setup",
                                 "man tarvex", "USER_GUIDE.md", "Exit status"})
            EXPECT_NE(help.out.find(part), std::string::npos) << part;
        EXPECT_EQ(help.err, "");
    }
    const Finished version = Run({.args = {"--version"}, .env = kNoDisplay});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("tarvex 3.30.beta\nQt 6.", 0), 0u) << version.out;
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(DescribeTree(dir.path()), before);
}

TEST_F(CommandLineTest, AnyOtherArgumentIsOneLineOnStandardErrorAndStatus2) {
    WriteSettings(kEveryPass);
    const auto before = DescribeTree(dir.path());
    const struct {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"--frobnicate"}, "tarvex: unknown option '--frobnicate' (see tarvex --help)\n"},
        {{"-x"}, "tarvex: unknown option '-x' (see tarvex --help)\n"},
        {{"7decode", "-x"}, "tarvex: unknown option '-x' (see tarvex --help)\n"},
        {{"--help", "--bogus"}, "tarvex: unknown option '--bogus' (see tarvex --help)\n"},
        {{"--version=2"}, "tarvex: Unexpected value after '--version' (see tarvex --help)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        const Finished run = Run({.args = c.args});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.line);
    }
    EXPECT_EQ(DescribeTree(dir.path()), before);
}

// A terminal program that starts TARVEX may pass it its folder or a file: the run goes on as
// without them.
TEST_F(CommandLineTest, ArgumentsThatAreNoOptionsAreIgnored) {
    WriteSettings({.runMode = 0, .killUnDecoded = 1});
    const Finished dryRun = Run({.args = {"--dry-run"}, .env = kNoDisplay});
    const Finished withArguments =
        Run({.args = {"now", "--dry-run", dir / "7decode"}, .env = kNoDisplay});
    EXPECT_EQ(withArguments.status, 0);
    EXPECT_EQ(withArguments.out, dryRun.out);
    EXPECT_NE(dryRun.out.find("delete 7decode/"), std::string::npos) << dryRun.out;
    const Finished run = Run({.args = {"/tmp"}, .env = kNoDisplay});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(In("mail/receive").size(), 1u);
}

TEST_F(CommandLineTest, DryRunTellsEveryFileItWouldActOnAndTouchesNothing) {
    // A windowed run mode and no display: the dry run needs none.
    WriteSettings(
        {.runMode = 2, .info2Message = 1, .killUnDecoded = 1, .killDecoded = 1, .moveArchives = 1});
    // What a run that died left is for the next real run to put back, not for a dry run.
    const std::string claim = ".tarvex-claim-" + std::to_string(EndedProcess()) + "-1";
    WriteFile(dir / ("7decode/" + claim + "/A.ZIP"), "claimed archive");
    const auto before = DescribeTree(dir.path());
    const Finished run = Run({.args = {"--dry-run"}, .env = kNoDisplay});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "convert 7decode/new.inf -> message \"Text of 7Plus Info file\" to DL1ABC in "
              "mail/receive\n"
              "convert 7decode/old.inf -> message \"Text of 7Plus Info file\" to DL1ABC in "
              "mail/receive\n"
              "move 7decode/new.arj -> archive/new.arj\n"
              "move 7decode/old.zip -> archive/old.zip\n"
              "write message \"TARVEX Archives Mover Report\" to DL1ABC in mail/receive\n"
              "delete 7plusold/old.7pl (10 days old, limit 3)\n"
              "delete 7decode/old.7pl (200 days old, limit 90)\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(DescribeTree(dir.path()), before);
}

// What a run that died left: a claim folder and a claim beside its file in 7decode, temporaries
// in the mail folder, the archive folder and the terminal folder (a settings save's). One start
// puts the claims back and removes the temporaries, and then moves what it put back.
TEST_F(CommandLineTest, AStartTidiesWhatARunThatDiedLeft) {
    WriteSettings({.runMode = 0, .moveArchives = 1});
    const std::string dead = std::to_string(EndedProcess());
    WriteFile(dir / ("7decode/.tarvex-claim-" + dead + "-1/claimed.zip"), "claimed archive");
    WriteFile(dir / ("7decode/.tarvex-claim-" + dead + "-2=beside.arj"), "claimed on a full disk");
    WriteFile(dir / ("mail/receive/.1ED1A3A8.TXT.tarvex-" + dead + "-3"), "half a message");
    WriteFile(dir / ("archive/.claimed.zip.tarvex-" + dead + "-4"), "half a copy");
    WriteFile(dir / (".Tarvex.ini.tarvex-" + dead + "-5"), "half a settings file");
    const std::string settings = ReadFile(dir / "Tarvex.ini");
    const Finished run = Run({.env = kNoDisplay});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    for (const std::string folder : {"7decode", "mail/receive", "archive"})
        EXPECT_EQ(HiddenEntries(dir / folder), Names{}) << folder;
    EXPECT_EQ(HiddenEntries(dir.path()), Names{});
    EXPECT_EQ(ReadFile(dir / "archive/claimed.zip"), "claimed archive");
    EXPECT_EQ(ReadFile(dir / "archive/beside.arj"), "claimed on a full disk");
    EXPECT_EQ(ReadFile(dir / "Tarvex.ini"), settings);
}

TEST_F(CommandLineTest, DryRunOfTheDeletionPassesTellsTheirReport) {
    WriteFile(dir / "Tarvex.ini", SettingsFileText({{"RunMode", "0"},
                                                    {"KillInfo", "1"},
                                                    {"KillUnDecoded", "1"},
                                                    {"KillInfoTime", "0.5"},
                                                    {"KillUnDecTime", "0"}}));
    const auto before = DescribeTree(dir.path());
    const Finished run = Run({.args = {"-n"}});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "delete 7decode/new.p01 (1 day old, limit 0)\n"
              "delete 7decode/old.7pl (200 days old, limit 0)\n"
              "delete 7decode/old.inf (30 days old, limit 0.5)\n"
              "write message \"TARVEX Files Killer Report\" to DL1ABC in mail/receive\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(DescribeTree(dir.path()), before);
}

// What a real run did, in the words its dry run used for what it would do; a report it writes is
// no file it acted on. A windowed run tells the same; without -v a run says nothing.
TEST_F(CommandLineTest, VerboseTellsEachFileDoneInTheDryRunsWords) {
    WriteSettings(kEveryPass);
    const Finished dryRun = Run({.args = {"--dry-run"}, .env = kNoDisplay});
    EXPECT_EQ(Run({.args = {"-n", "-v"}, .env = kNoDisplay}).out, dryRun.out);
    std::string done;
    std::istringstream lines(dryRun.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.starts_with("write ")) done += line + "\n";
    // Two conversions, two moves, two deletions.
    EXPECT_EQ(std::count(done.begin(), done.end(), '\n'), 6) << dryRun.out;

    const Finished verbose = Run({.args = {"-v"}, .env = kNoDisplay});
    EXPECT_EQ(verbose.status, 0);
    EXPECT_EQ(verbose.out, done);
    EXPECT_EQ(verbose.err, "");
    EXPECT_EQ(In("7decode"), Names{"new.p01"});

    Put("7decode/late.7pl", 200);
    WriteSettings({.runMode = 3, .killUnDecoded = 1});
    const Finished windowed = Run({.args = {"--verbose"}});
    EXPECT_EQ(windowed.status, 0);
    EXPECT_EQ(windowed.out, "delete 7decode/late.7pl (200 days old, limit 90)\n");

    Put("7decode/later.7pl", 200);
    WriteSettings({.runMode = 0, .killUnDecoded = 1});
    const Finished silent = Run({.env = kNoDisplay});
    EXPECT_EQ(silent.status, 0);
    EXPECT_EQ(silent.out, "");
    EXPECT_EQ(In("7decode"), Names{"new.p01"});
}

// Names a remote station chose: line feeds that would forge lines, an OSC 52 clipboard write, a
// screen clear, C1 controls in UTF-8 (NEL, CSI) and a byte of no UTF-8. Each file is one line,
// its name quoted as `ls` quotes it, and no control character reaches the terminal.
TEST_F(CommandLineTest, ANameWithControlCharactersIsOneQuotedLineForEachFile) {
    for (const char* name :
         {"a\nmove IMPORTANT.ZIP -> archive\n.7pl", "b\x1b]52;c;SGk=\a.7pl", "c\x1b[2J\r.7pl",
          "d\xc2\x85\xc2\x9b"
          "2J.7pl",
          "e\xff.7pl"})
        Put(std::string("7decode/") + name, 200);
    Put("7decode/f\x1b[2J.zip", 0);
    WriteFile(dir / "Tarvex.ini", SettingsFileText({{"RunMode", "0"},
                                                    {"KillUnDecoded", "1"},
                                                    {"MoveArchives", "1"},
                                                    {"MovedPath", dir / "gone"}}));
    // Every line ends in its one line feed; nothing else below 0x20, no DEL, no C1.
    const auto expectPlainLines = [](const std::string& text, long lines) {
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), lines) << text;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                            static_cast<unsigned char>(text[i + 1]) < 0xA0;
            EXPECT_TRUE((byte >= 0x20 && byte != 0x7F && !c1) || byte == '\n')
                << "byte " << int(byte) << " at " << i << " of " << text;
        }
    };
    const Finished dryRun = Run({.args = {"--dry-run"}, .env = kNoDisplay});
    // The archive folder is missing: the three moves would fail, as the start's would.
    EXPECT_EQ(dryRun.status, 1);
    // Six deletions and the mover report; a line on standard error for each move.
    expectPlainLines(dryRun.out, 7);
    expectPlainLines(dryRun.err, 3);
    EXPECT_NE(dryRun.out.find("\ndelete $'7decode/a\\nmove IMPORTANT.ZIP -> archive\\n.7pl' "
                              "(200 days old, limit 90)\n"),
              std::string::npos)
        << dryRun.out;
    EXPECT_NE(dryRun.out.find("delete $'7decode/d\\xC2\\x85\\xC2\\x9B2J.7pl' "), std::string::npos)
        << dryRun.out;
    EXPECT_TRUE(
        dryRun.err.starts_with("tarvex: would fail to move $'7decode/f\\e[2J.zip' to gone: "))
        << dryRun.err;

    const Finished verbose = Run({.args = {"-v"}, .env = kNoDisplay});
    EXPECT_EQ(verbose.status, 1);
    expectPlainLines(verbose.out, 6);
    expectPlainLines(verbose.err, 3);
    EXPECT_TRUE(verbose.err.starts_with("tarvex: could not move $'7decode/f\\e[2J.zip' to gone: "))
        << verbose.err;
    EXPECT_EQ(In("7decode"),
              (Names{"f\x1b[2J.zip", "new.arj", "new.inf", "new.p01", "old.inf", "old.zip"}));
}

TEST_F(CommandLineTest, DryRunWithoutReadableSettingsSaysWhatAStartWouldDo) {
    const auto before = DescribeTree(dir.path());
    const Finished run = Run({.args = {"--dry-run"}, .env = kNoDisplay});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "no readable Tarvex.ini in " + dir.path() +
                  ": a start would open the setup dialog with the defaults and run no pass\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(DescribeTree(dir.path()), before);
}

// Standard error speaks the user's language, each line in one language: the system's reason
// in the sentence's, German from the catalogue even where the system has no German texts
// (de_AT is not installed), English under English and under a language without a catalogue
// even where the system has its own texts (nb_NO). The report, English throughout and read by
// the terminal program, gives the system's English reason in every language.
TEST_F(CommandLineTest, FailedMovesEndWithStatus1AndOneLineEach) {
    WriteFile(
        dir / "Tarvex.ini",
        SettingsFileText({{"RunMode", "0"}, {"MoveArchives", "1"}, {"MovedPath", dir / "gone"}}));
    const std::string english =
        "tarvex: could not move 7decode/%1 to gone: No such file or "
        "directory\n";
    const std::string german =
        "tarvex: konnte 7decode/%1 nicht nach gone verschieben: Datei oder "
        "Verzeichnis nicht gefunden\n";
    // The dry run's line for the first of them, and its report's line on standard output.
    const std::string englishDry =
        "tarvex: would fail to move 7decode/new.arj to gone: No such file or directory\n";
    const std::string germanDry =
        "tarvex: würde beim Verschieben von 7decode/new.arj nach gone "
        "scheitern: Datei oder Verzeichnis nicht gefunden\n";
    const struct {
        std::vector<std::string> env;
        const std::string& line;
        const std::string& dryLine;
        const char* usage;
    } cases[] = {
        {{"LC_ALL=C"}, english, englishDry, "Usage:"},
        {{"LANG=C.UTF-8", "LANGUAGE=de"}, english, englishDry, "Usage:"},
        {{"LANG=en_US.UTF-8"}, english, englishDry, "Usage:"},
        {{"LC_ALL=nb_NO.UTF-8"}, english, englishDry, "Usage:"},
        {{"LANG=de_DE.UTF-8", "LANGUAGE=en"}, english, englishDry, "Usage:"},
        {{"LC_ALL=de_DE.UTF-8"}, german, germanDry, "Aufruf:"},
        {{"LANG=de_AT.UTF-8"}, german, germanDry, "Aufruf:"},
        {{"LANG=en_GB.UTF-8", "LC_MESSAGES=de_CH.UTF-8"}, german, germanDry, "Aufruf:"},
        {{"LANG=ja_JP.UTF-8", "LANGUAGE=fr:de"}, german, germanDry, "Aufruf:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.env));
        std::vector<std::string> env = {"LANG=", "LC_ALL=", "LC_MESSAGES=", "LANGUAGE="};
        env.insert(env.end(), c.env.begin(), c.env.end());
        const Finished help = Run({.args = {"--help"}, .env = env});
        EXPECT_TRUE(help.out.starts_with(c.usage)) << help.out;
        const Finished dry = Run({.args = {"--dry-run"}, .env = env});
        EXPECT_EQ(dry.status, 1);
        EXPECT_TRUE(dry.err.starts_with(c.dryLine)) << dry.err;
        const Finished run = Run({.env = env});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, Fill(c.line, {"new.arj"}) + Fill(c.line, {"old.zip"}));
        EXPECT_EQ(In("7decode").size(), 6u);
        // The mover report is written all the same, and says what became of each archive.
        ASSERT_EQ(In("mail/receive").size(), 1u);
        EXPECT_NE(Message(0).find(" old.zip  not moved: No such file or directory\r\n"),
                  std::string::npos)
            << Message(0);
        std::filesystem::remove(dir / ("mail/receive/" + In("mail/receive")[0]));
    }
}

// Under systemd JOURNAL_STREAM names the journal's stream; each line written there starts with
// its priority, which the journal reads. The same variable over a standard error sent elsewhere,
// or none, leaves the lines as they are.
TEST_F(CommandLineTest, OnTheJournalEachLineStartsWithItsPriority) {
    WriteFile(
        dir / "Tarvex.ini",
        SettingsFileText({{"RunMode", "0"}, {"MoveArchives", "1"}, {"MovedPath", dir / "gone"}}));
    std::vector<std::string> env = kNoDisplay;
    env.insert(env.end(), {"LC_ALL=C", "LANGUAGE=", "JOURNAL_STREAM="});
    const std::string failed =
        "tarvex: could not move 7decode/new.arj to gone: No such file or directory\n"
        "tarvex: could not move 7decode/old.zip to gone: No such file or directory\n";
    const Finished journal = Run({.env = env, .journalStreamOf = STDERR_FILENO});
    EXPECT_EQ(journal.status, 1);
    EXPECT_EQ(journal.err,
              "<3>tarvex: could not move 7decode/new.arj to gone: No such file or directory\n"
              "<3>tarvex: could not move 7decode/old.zip to gone: No such file or directory\n");
    EXPECT_EQ(Run({.env = env, .journalStreamOf = STDOUT_FILENO}).err, failed);
    EXPECT_EQ(Run({.env = env}).err, failed);

    EXPECT_EQ(Run({.args = {"--frobnicate"}, .env = env, .journalStreamOf = STDERR_FILENO}).err,
              "<3>tarvex: unknown option '--frobnicate' (see tarvex --help)\n");
    {
        // No failure: the running one does the housekeeping.
        const InstanceLock running(dir.path());
        const Finished skipped = Run({.env = env, .journalStreamOf = STDERR_FILENO});
        EXPECT_EQ(skipped.status, 3);
        EXPECT_EQ(skipped.err, "<6>tarvex: another TARVEX is running in " + dir.path() +
                                   ", so this one ends without doing anything\n");
    }
    // A message box nobody can see, each of its lines. Qt may say something of its own before.
    std::filesystem::remove(dir / "Tarvex.ini");
    const Finished firstRun = Run({.env = {"JOURNAL_STREAM="}, .journalStreamOf = STDERR_FILENO});
    EXPECT_EQ(firstRun.status, 1);
    EXPECT_TRUE(firstRun.err.ends_with(
        "<3>TARVEX v.3.30.beta: Tarvex.ini file not found!\n<3>Now writing a new .INI file\n"
        "<3>with Your next choices ....\n"))
        << firstRun.err;
}

TEST_F(CommandLineTest, ADeletionTheSystemRefusesEndsWithStatus1) {
    if (!RunningAsRoot() || !PrivateMounts())
        GTEST_SKIP() << "a read-only folder that root cannot write needs a bind mount (root)";
    WriteSettings({.runMode = 0, .killUnDecoded = 1});
    const ReadOnlyView readOnly(dir / "7decode");
    if (!readOnly.mounted()) GTEST_SKIP() << readOnly.reason();
    std::vector<std::string> english = kNoDisplay;
    english.insert(english.end(), {"LC_ALL=C", "LANGUAGE="});
    const Finished run = Run({.env = english});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tarvex: could not delete 7decode/old.7pl: Read-only file system\n");
    EXPECT_EQ(In("7decode").size(), 6u);
    // The report is still written, and counts only what went.
    ASSERT_EQ(In("mail/receive").size(), 1u);
    EXPECT_NE(Message(0).find(" I have deleted 0 Undecoded 7plus Files in Dir: \r\n"),
              std::string::npos);
}

// A write that the system refuses by a signal, to a standard error nobody reads any more or
// past the file-size limit, fails that one step; the run goes on with the rest and ends with
// status 1, and nothing stays hidden.
TEST_F(CommandLineTest, AClosedStandardErrorFailsNoLaterStep) {
    WriteFile(dir / "Tarvex.ini", SettingsFileText({{"RunMode", "0"},
                                                    {"MoveArchives", "1"},
                                                    {"MovedPath", dir / "gone"},
                                                    {"KillUnDecoded", "1"},
                                                    {"KillDecoded", "1"}}));
    const Finished run = Run({.env = kNoDisplay, .closedStandardError = true});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(In("7decode"), (Names{"new.arj", "new.inf", "new.p01", "old.inf", "old.zip"}));
    EXPECT_EQ(In("7plusold"), Names{"new.p02"});
    EXPECT_EQ(In("mail/receive").size(), 1u);
}

TEST_F(CommandLineTest, AFileSizeLimitFailsOnlyTheMoveOfTheLargerArchive) {
    WriteFile(dir / "7decode/big.zip", std::string(1 << 20, 'x'));
    WriteSettings({.runMode = 0, .killUnDecoded = 1, .moveArchives = 1});
    std::vector<std::string> english = kNoDisplay;
    english.insert(english.end(), {"LC_ALL=C", "LANGUAGE="});
    const Finished run = Run({.env = english, .fileSizeLimit = 256 << 10});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tarvex: could not move 7decode/big.zip to archive: File too large\n");
    EXPECT_EQ(In("7decode"), (Names{"big.zip", "new.inf", "new.p01", "old.inf"}));
    EXPECT_EQ(In("archive"), (Names{"new.arj", "old.zip"}));
    EXPECT_EQ(HiddenEntries(dir / "7decode"), Names{});
    EXPECT_EQ(HiddenEntries(dir / "archive"), Names{});
    ASSERT_EQ(In("mail/receive").size(), 1u);
    EXPECT_NE(Message(0).find(" big.zip  not moved: File too large\r\n"), std::string::npos)
        << Message(0);
}

// However few descriptors the program may open, it does its work or tells what it could not do
// and ends with status 1: never status 0 with the work undone, never a refusal to trust a
// folder it could not even open (as root).
TEST_F(CommandLineTest, AnyDescriptorLimitEndsInTheWorkDoneOrAFailureTold) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizers test memory through a pipe, which the limit takes";
#endif
    WriteSettings({.runMode = 0, .killUnDecoded = 1, .killDecoded = 1});
    std::vector<std::string> english = kNoDisplay;
    english.insert(english.end(), {"LC_ALL=C", "LANGUAGE="});
    bool sawAFailure = false;
    // Below four descriptors the dynamic loader cannot open the libraries.
    for (int limit = 4; limit <= 9; ++limit) {
        SCOPED_TRACE("descriptor limit " + std::to_string(limit));
        const Finished run = Run({.env = english, .descriptorLimit = limit});
        if (run.status == 0) {
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(In("7decode"),
                      (Names{"new.arj", "new.inf", "new.p01", "old.inf", "old.zip"}));
            EXPECT_EQ(In("7plusold"), Names{"new.p02"});
        } else {
            sawAFailure = true;
            EXPECT_EQ(run.status, 1) << run.err;
            EXPECT_TRUE(run.err.starts_with("tarvex: could not ")) << run.err;
            EXPECT_NE(run.err.find(": Too many open files\n"), std::string::npos) << run.err;
        }
    }
    EXPECT_TRUE(sawAFailure) << "no limit was small enough to fail a step";
}

// Started by its full path with argv[0] "tarvex" (as `exec -a` and some launchers start it),
// with another terminal's folder on PATH: the program's folder is the one it was executed
// from, and the other terminal is never touched.
TEST_F(CommandLineTest, TheProgramsFolderIsTheOneExecutedWhateverArgv0AndPathSay) {
    WriteSettings({.runMode = 0, .killUnDecoded = 1});
    TempDir other;
    std::filesystem::create_symlink(TarvexBinary(), other / "tarvex");
    WriteFile(other / "Tarvex.ini",
              SettingsFileText(Switches{.runMode = 0, .killUnDecoded = 1}, other / "archive"));
    MakeFolder(other / "mail/receive");
    WriteFile(other / "7decode/theirs.7pl", "another terminal's part");
    SetLastWrite(other / "7decode/theirs.7pl", DaysAgo(200));
    const Finished run = Run({.argv0 = "tarvex",
                              .env = {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY=",
                                      "PATH=" + other.path() + ":/usr/bin:/bin"}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(In("7decode"), (Names{"new.arj", "new.inf", "new.p01", "old.inf", "old.zip"}));
    EXPECT_EQ(FolderEntries(other / "7decode"), Names{"theirs.7pl"});
    EXPECT_EQ(FolderEntries(other / "mail/receive"), Names{});
}

TEST_F(CommandLineTest, AHiddenRunFromCronsBareEnvironmentSaysNothing) {
    WriteSettings({.runMode = 0, .killUnDecoded = 1});
    MakeFolder(dir / "home");
    TempDir tmp;  // where Qt would make a runtime folder
    const Finished run =
        Run({.env = {"PATH=/usr/bin:/bin", "HOME=" + dir / "home", "TMPDIR=" + tmp.path()},
             .bareEnvironment = true});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(FolderEntries(tmp.path()).empty());
    EXPECT_EQ(In("7decode").size(), 5u);
    EXPECT_EQ(In("mail/receive").size(), 1u);
}

// Plain `tarvex` from the PATH takes the installed program's folder, which nobody but root may
// write: a folder without readable settings where none can be saved is refused in one line
// that says how to set up a terminal directory, before any window. With settings it runs.
TEST_F(CommandLineTest, AFolderThatCannotHoldTheSettingsIsNoTerminalDirectory) {
    if (!RunningAsRoot() || !PrivateMounts())
        GTEST_SKIP() << "a folder that root cannot write needs a read-only bind mount (root)";
    const ReadOnlyView readOnly(dir.path());
    if (!readOnly.mounted()) GTEST_SKIP() << readOnly.reason();
    const std::string refused = "tarvex: " + dir.path() +
                                " is not a terminal directory: it holds no readable Tarvex.ini, "
                                "and none can be saved there (Read-only file system). Set up your "
                                "terminal's directory DIR once with tarvex-setup DIR, then start "
                                "TARVEX through the link it makes there (cd DIR && ./tarvex) or "
                                "from its menu entry\n";
    // A display where a window would open: the refusal comes before it.
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--dry-run"}}) {
        SCOPED_TRACE(args.empty() ? "a start" : "a dry run");
        const Finished run =
            Run({.args = args, .env = {"QT_QPA_PLATFORM=offscreen", "LC_ALL=C", "LANGUAGE="}});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, refused);
    }
}

TEST_F(CommandLineTest, AFolderThatCannotBeWrittenButHoldsSettingsRuns) {
    if (!RunningAsRoot() || !PrivateMounts())
        GTEST_SKIP() << "a folder that root cannot write needs a read-only bind mount (root)";
    WriteSettings({.runMode = 0});
    const ReadOnlyView readOnly(dir.path());
    if (!readOnly.mounted()) GTEST_SKIP() << readOnly.reason();
    const Finished run = Run({.env = kNoDisplay});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
}

// Root's cron job in a user's terminal directory: refused as before, with the remedy named,
// and its dry run ends as the start does.
TEST_F(CommandLineTest, ARootRunThatRefusesNamesTheOwnersScheduleAndItsDryRunEndsTheSame) {
    if (!RunningAsRoot()) GTEST_SKIP() << "the refusal is that of a run with root rights";
    WriteSettings({.runMode = 0, .killUnDecoded = 1});
    GiveToNobody(dir.path());
    const passwd* nobody = ::getpwuid(kNobodyId);
    ASSERT_NE(nobody, nullptr) << "no user " << kNobodyId;
    const std::string user = nobody->pw_name;
    const std::string remedy = "; run it as " + user + " instead, from " + user +
                               "'s own crontab or systemd user timer, not root's (tarvex-setup "
                               "--print-schedule " +
                               dir.path() + ", as " + user + ", prints both)\n";
    const auto before = DescribeTree(dir.path());
    std::vector<std::string> said;
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--dry-run"}, {}}) {
        SCOPED_TRACE(args.empty() ? "a start" : "a dry run");
        const Finished run = Run({.args = args, .env = kNoDisplay});
        EXPECT_EQ(run.status, 4);  // refused with root rights
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with("tarvex: will not run with root rights: ")) << run.err;
        EXPECT_TRUE(run.err.ends_with(remedy)) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(DescribeTree(dir.path()), before);
        said.push_back(run.err);
    }
    EXPECT_EQ(said[0], said[1]);
}

TEST_F(CommandLineTest, SettingsNumbersReadTheSameUnderAGermanLocale) {
    const GermanNumbers german;  // only to see that the locale is installed
    ASSERT_GERMAN_NUMBERS(german);
    // 0.6 rounds to 1, so the pass is on; read with "," as the decimal point it would be 0.
    WriteFile(dir / "Tarvex.ini", SettingsFileText({{"RunMode", "0.4"}, {"KillUnDecoded", "0.6"}}));
    const Finished run = Run({.env = {"LANG=de_DE.UTF-8", "LC_ALL=de_DE.UTF-8"}});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(In("7decode").size(), 5u);
    EXPECT_EQ(In("mail/receive").size(), 1u);
}

}  // namespace
}  // namespace tarvex::test
