// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal program at work beside the passes, at the worst moment: a step of the file
// system hands control to the test (SteppedFiles), which then does what the terminal
// might, or makes a flush fail as a failing disk would. Nothing the terminal put down may be
// lost, and nothing is removed before what needed it is on the disk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>

#include "settings/SettingsStore.h"
#include "support/RealFaults.h"
#include "support/SettingsFile.h"
#include "support/Snapshot.h"
#include "support/Terminal.h"

namespace tarvex::test {
namespace {

class Races : public ::testing::Test {
protected:
    // Calls `act` once, at the first `step` on `path`; the step then fails with `error`.
    void At(FileStep step, const std::string& path, std::function<void()> act, int error = 0) {
        t.fileSystem.OnceAt(step, path, std::move(act), error);
    }

    // What the terminal does when it rebuilds a file: writes it beside and renames it over.
    void Rebuild(const std::string& path, const std::string& bytes) {
        t.Put(t.Outside("rebuilt"), bytes);
        ASSERT_EQ(std::rename(t.Outside("rebuilt").c_str(), path.c_str()), 0) << path;
    }

    // The copy of `name` inside the one claim folder of 7decode.
    std::string Claimed(const std::string& name) const {
        const Names hidden = HiddenEntries(t.settings.DecodePath);
        if (hidden.size() != 1) return "<" + std::to_string(hidden.size()) + " claims>";
        return t.Decode(hidden[0] + "/" + name);
    }

    void MoveArchives() {
        t.ScanFor(t.settings.ArchPattern, "0", &Housekeeping::ScanArchives);
        t.RunPass();
    }

    void ConvertInfoFiles() {
        t.settings.Info2Message = 1;
        t.ScanFor(t.settings.InfoPattern, "0", &Housekeeping::ScanInfoFiles);
        t.RunPass();
    }

    void ExpectNoLeftovers() const {
        for (const std::string& folder :
             {t.settings.DecodePath, t.settings.MovedPath, t.settings.MailPath})
            EXPECT_EQ(HiddenEntries(folder), Names{}) << folder;
    }

    Terminal t;
};

TEST_F(Races, AnArchiveRebuiltUnderItsNameDuringTheCopyStaysForTheNextRun) {
    t.Put(t.Decode("A.ZIP"), "first rebuild");
    At(FileStep::Copied, t.Decode("A.ZIP"), [&] { Rebuild(t.Decode("A.ZIP"), "second rebuild"); });
    MoveArchives();
    EXPECT_EQ(Describe(t.Moved("A.ZIP")), "first rebuild");
    EXPECT_EQ(Describe(t.Decode("A.ZIP")), "second rebuild");
    EXPECT_NE(t.OnlyMessage().find("\r\n A.ZIP  Size: 13\r\n"), std::string::npos)
        << t.OnlyMessage();
    ExpectNoLeftovers();
}

TEST_F(Races, AnArchiveWrittenToDuringTheCopyIsNotRemoved) {
    t.Put(t.Decode("A.ZIP"), "first half");
    At(FileStep::Copied, t.Decode("A.ZIP"), [&] {
        std::FILE* file = std::fopen(Claimed("A.ZIP").c_str(), "ab");
        ASSERT_NE(file, nullptr);
        std::fputs(", second half", file);
        std::fclose(file);
    });
    MoveArchives();
    EXPECT_EQ(Describe(t.Decode("A.ZIP")), "first half, second half");
    EXPECT_EQ(Describe(t.Moved("A.ZIP")), "<missing>") << "no copy of half the file";
    EXPECT_NE(t.OnlyMessage().find("\r\n A.ZIP  not moved: changed while it was being read\r\n"),
              std::string::npos)
        << t.OnlyMessage();
    ExpectNoLeftovers();
}

TEST_F(Races, AnInformationFileReplacedWhileItsMessageIsWrittenStaysUnread) {
    t.Put(t.Decode("a.inf"), "about a\r\n");
    t.Put(t.Decode("b.inf"), "about b\r\n");
    At(FileStep::Written, t.Mail("1ED1A3A8.TXT"),
       [&] { Rebuild(t.Decode("a.inf"), "a, as the terminal wrote it anew\r\n"); });
    ConvertInfoFiles();
    EXPECT_EQ(Describe(t.Decode("a.inf")), "a, as the terminal wrote it anew\r\n");
    EXPECT_EQ(Describe(t.Decode("b.inf")), "<missing>");
    EXPECT_TRUE(
        ReadFile(t.Mail("1ED1A3A8.TXT")).ends_with("InfoFile:    a.inf\r\n\r\nabout a\r\n"));
    EXPECT_EQ(t.hk.DeletedInfo, 2) << "the first a.inf went after its message, and b.inf";
    ExpectNoLeftovers();
}

// A flush that fails means the step failed: what waited for it stays.
TEST_F(Races, AFailedFlushKeepsTheArchive) {
    for (const FileStep step : {FileStep::FlushFile, FileStep::FlushFolder}) {
        SCOPED_TRACE(step == FileStep::FlushFile ? "the copy" : "the archive folder");
        t.Put(t.Decode("A.ZIP"), "archive");
        At(step, t.Moved("A.ZIP"), nullptr, EIO);
        MoveArchives();
        EXPECT_EQ(Describe(t.Decode("A.ZIP")), "archive");
        EXPECT_NE(t.OnlyMessage().find("\r\n A.ZIP  not moved: Input/output error\r\n"),
                  std::string::npos)
            << t.OnlyMessage();
        ExpectNoLeftovers();
        for (const std::string& file : t.MailFiles()) std::filesystem::remove(t.Mail(file));
    }
}

TEST_F(Races, AFailedFlushOfAMessageKeepsTheInformationFile) {
    for (const FileStep step : {FileStep::FlushFile, FileStep::FlushFolder}) {
        SCOPED_TRACE(step == FileStep::FlushFile ? "the message" : "the mail folder");
        t.Put(t.Decode("a.inf"), "about a\r\n");
        At(step, t.Mail("1ED1A3A8.TXT"), nullptr, EIO);
        t.hk.DeletedInfo = 0;
        ConvertInfoFiles();
        EXPECT_EQ(Describe(t.Decode("a.inf")), "about a\r\n");
        EXPECT_EQ(t.hk.DeletedInfo, 0);
        ExpectNoLeftovers();
        for (const std::string& file : t.MailFiles()) std::filesystem::remove(t.Mail(file));
    }
}

// On a full disk no claim folder can be made; the claim is then a name beside the file, and the
// move, which frees room, still happens. A dead run's claim of that kind goes back too.
TEST_F(Races, OnAFullDiskTheClaimIsANameBesideTheFile) {
    t.Put(t.Decode("A.ZIP"), "archive");
    std::string claimedDuringTheCopy;
    t.fileSystem.OnStep([&](FileStep step, const std::string&) {
        if (step == FileStep::ClaimFolder) return ENOSPC;
        if (step == FileStep::Copied)
            claimedDuringTheCopy = HiddenEntries(t.settings.DecodePath).at(0);
        return 0;
    });
    MoveArchives();
    EXPECT_TRUE(claimedDuringTheCopy.starts_with(".tarvex-claim-")) << claimedDuringTheCopy;
    EXPECT_TRUE(claimedDuringTheCopy.ends_with("=A.ZIP")) << claimedDuringTheCopy;
    EXPECT_EQ(Describe(t.Moved("A.ZIP")), "archive");
    EXPECT_EQ(Describe(t.Decode("A.ZIP")), "<missing>");
    ExpectNoLeftovers();

    t.Put(t.Decode(".tarvex-claim-" + std::to_string(EndedProcess()) + "-7=B.ARJ"), "claimed");
    t.settings.MoveArchives = 1;
    t.hk.TidyLeftovers();
    EXPECT_EQ(Describe(t.Decode("B.ARJ")), "claimed");
    ExpectNoLeftovers();
}

// A signal that ends the process in the middle of a move or a conversion: the process removes
// its temporary, puts its claim back and ends by the signal. SIGXCPU comes from a real CPU-time
// limit, reached while the run spins at the step.
TEST_F(Races, ATerminationSignalLeavesNoTemporaryAndNoClaim) {
    t.Put(t.Decode("A.ZIP"), "archive");
    t.Put(t.Decode("a.inf"), "about a\r\n");
    for (const int signal : {SIGTERM, SIGINT, SIGQUIT, SIGHUP, SIGXCPU, SIGALRM, SIGUSR1, SIGUSR2,
                             SIGVTALRM, SIGPROF, SIGPWR, SIGSTKFLT, SIGRTMIN, SIGRTMAX}) {
        for (const bool move : {true, false}) {
            SCOPED_TRACE(std::to_string(signal) + (move ? " during a move" : " during a message"));
            const pid_t child = ::fork();
            if (child == 0) {
                const rlimit noCore{0, 0};
                ::setrlimit(RLIMIT_CORE, &noCore);  // SIGQUIT and SIGXCPU would dump one
                At(move ? FileStep::Copied : FileStep::Written,
                   move ? t.Decode("A.ZIP") : t.Mail("1ED1A3A8.TXT"), [=] {
                       if (signal != SIGXCPU) ::raise(signal);
                       const rlimit oneSecond{1, RLIM_INFINITY};
                       ::setrlimit(RLIMIT_CPU, &oneSecond);
                       volatile unsigned spin = 0;
                       for (;;) spin = spin + 1;
                   });
                move ? MoveArchives() : ConvertInfoFiles();
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
            EXPECT_EQ(Describe(t.Decode("A.ZIP")), "archive");
            EXPECT_EQ(Describe(t.Decode("a.inf")), "about a\r\n");
            EXPECT_EQ(VisibleEntries(t.settings.MovedPath), Names{});
            EXPECT_EQ(t.MailFiles(), Names{});
            ExpectNoLeftovers();
        }
    }
}

// An editor saves Tarvex.ini (a new file renamed over it) while the settings are loaded.
TEST_F(Races, SettingsReplacedWhileTheyAreLoadedComeFromOneVersion) {
    const std::string path = IniFilePath(t.settings);
    t.Put(path, SettingsFileText({{"YourCall", "old"}, {"SplitPattern", "*"}}));
    At(FileStep::Read, path, [&] {
        Rebuild(path, SettingsFileText({{"YourCall", "new"}, {"KillUnDecoded", "1"}}));
    });
    Settings loaded;
    DerivePaths(loaded, t.dir.path());
    ASSERT_TRUE(ReadSettingsFile(path, loaded, t.fileSystem));
    EXPECT_EQ(loaded.YourCall, "old");
    EXPECT_EQ(loaded.SplitPattern, "*");
    EXPECT_EQ(loaded.KillUnDecoded, 0) << "a switch of the new file with a pattern of the old";
}

// A run holds an flock on what it claimed and on its temporaries; what nobody holds belongs to a
// run that died, whatever process now has the number in its name (here a live one, this one).
TEST_F(Races, WhatADeadRunClaimedGoesBackUnderItsName) {
    const std::string live = std::to_string(::getpid());
    const std::string claim = t.Decode(".tarvex-claim-" + live + "-1");
    t.Put(claim + "/A.ZIP", "claimed archive");
    t.Put(claim + "/b.inf", "claimed information file");
    t.Put(t.Decode("b.inf"), "put there since");
    const std::string mine = t.Decode(".tarvex-claim-" + live + "-2");
    t.Put(mine + "/C.EXE", "still at work");
    t.Put(t.Decode(".tarvex-claim-" + live + "-3=D.ARJ"), "claimed on a full disk");
    t.Put(t.Moved(".A.ZIP.tarvex-" + live + "-3"), "half a copy");
    const std::string writing = t.Mail(".1ED1A3A8.TXT.tarvex-" + live + "-2");
    t.Put(writing, "being written");
    // A settings save's temporary lies beside Tarvex.ini, in the terminal folder itself.
    const std::string saving = JoinPath(t.settings.ProgramDir, ".Tarvex.ini.tarvex-" + live + "-4");
    t.Put(saving, "half a settings file");
    // What a run still at work holds.
    const auto held = [](const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0) << path;
        return fd;
    };
    const int heldClaim = held(mine + "/C.EXE");
    const int heldTemporary = held(writing);
    // A run that neither moves nor converts puts claims back too.
    t.settings.MoveArchives = t.settings.Info2Message = 0;

    t.hk.TidyLeftovers();
    EXPECT_EQ(Describe(t.Decode("A.ZIP")), "claimed archive");
    EXPECT_EQ(Describe(t.Decode("b.inf")), "put there since");
    EXPECT_EQ(Describe(claim + "/b.inf"), "claimed information file") << "kept for a later run";
    EXPECT_EQ(Describe(mine + "/C.EXE"), "still at work");
    EXPECT_EQ(Describe(t.Decode("D.ARJ")), "claimed on a full disk");
    EXPECT_EQ(HiddenEntries(t.settings.MovedPath), Names{});
    EXPECT_EQ(HiddenEntries(t.settings.MailPath).size(), 1u);
    EXPECT_EQ(Describe(saving), "<missing>");
    ::close(heldClaim);
    ::close(heldTemporary);

    std::filesystem::remove(t.Decode("b.inf"));
    t.hk.TidyLeftovers();
    EXPECT_EQ(Describe(t.Decode("b.inf")), "claimed information file");
    EXPECT_EQ(Describe(claim), "<missing>");
}

}  // namespace
}  // namespace tarvex::test
