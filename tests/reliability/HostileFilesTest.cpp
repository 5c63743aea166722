// SPDX-License-Identifier: GPL-3.0-or-later
// Files that another user drops into the terminal's folders to have a run (as root, say) do
// their work: set-user-ID programs, links to private files and to files that never end, and
// information files far too big to be any. The passes move and convert only regular files of
// their own folders, hand on no set-id bit, never block and never give up on the rest.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>

#include "driver/Program.h"
#include "support/SettingsFile.h"
#include "support/Snapshot.h"
#include "support/Terminal.h"

namespace tarvex::test {
namespace {

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

mode_t Umask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Runs `work` in a child that is killed after `seconds`; true when it ended by itself.
bool EndsWithin(unsigned seconds, const std::function<void()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(seconds);
        work();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void MoveArchives(Terminal& t) {
    t.ScanFor(t.settings.ArchPattern, "0", &Housekeeping::ScanArchives);
    t.RunPass();
}

void ConvertInfoFiles(Terminal& t) {
    t.settings.Info2Message = 1;
    t.ScanFor(t.settings.InfoPattern, "0", &Housekeeping::ScanInfoFiles);
    t.RunPass();
}

TEST(HostileFiles, AMovedProgramKeepsItsPermissionBitsButNoSetIdBit) {
    Terminal t;
    t.Put(t.Decode("evil.exe"), "#!/bin/sh\n");
    ASSERT_EQ(::chmod(t.Decode("evil.exe").c_str(), 06755), 0);
    MoveArchives(t);
    EXPECT_EQ(Describe(t.Moved("evil.exe")), "#!/bin/sh\n");
    EXPECT_EQ(ModeOf(t.Moved("evil.exe")), 0755 & ~Umask());
}

TEST(HostileFiles, ALinkToAPrivateFileIsNeitherConvertedNorMoved) {
    Terminal t;
    t.Put(t.Outside("secret"), "the root password\r\n");
    ASSERT_EQ(::chmod(t.Outside("secret").c_str(), 0600), 0);
    MakeLink(t.Outside("secret"), t.Decode("x.inf"));
    MakeLink(t.Outside("secret"), t.Decode("x.zip"));
    t.Put(t.Decode("real.inf"), "a real information file\r\n");

    ConvertInfoFiles(t);
    EXPECT_EQ(t.hk.SSFile1.Entries(), Names{"real.inf"}) << "a link is listed by nobody";
    MoveArchives(t);
    EXPECT_EQ(t.hk.SSFile1.Entries(), Names{});

    for (const std::string& message : t.MailFiles())
        EXPECT_EQ(ReadFile(t.Mail(message)).find("root password"), std::string::npos);
    EXPECT_EQ(t.MailFiles().size(), 1u);
    EXPECT_EQ(VisibleEntries(t.settings.MovedPath), Names{});
    EXPECT_TRUE(IsLink(t.Decode("x.inf")));
    EXPECT_TRUE(IsLink(t.Decode("x.zip")));
    EXPECT_EQ(Describe(t.Outside("secret")), "the root password\r\n");
}

TEST(HostileFiles, TheViewerShowsNoFileThroughALink) {
    Terminal t;
    t.Put(t.Outside("secret"), "the root password\r\n");
    t.Put(t.Decode("x.inf"), "listed\r\n");
    t.hk.ScanInfoFiles();
    ASSERT_EQ(::unlink(t.Decode("x.inf").c_str()), 0);
    MakeLink(t.Outside("secret"), t.Decode("x.inf"));
    t.hk.ViewInfoFile(2);
    EXPECT_EQ(t.viewer.text, "<before>");
    EXPECT_EQ(t.viewer.shows, 1);
}

TEST(HostileFiles, ALinkToAFileThatNeverEndsHangsNoPass) {
    if (::access("/proc/kmsg", R_OK) != 0) GTEST_SKIP() << "/proc/kmsg cannot be read here";
    Terminal t;
    MakeLink("/proc/kmsg", t.Decode("kmsg.inf"));
    MakeLink("/proc/kmsg", t.Decode("kmsg.zip"));
    t.Put(t.Decode("a.inf"), "about a\r\n");
    EXPECT_TRUE(EndsWithin(20, [&] {
        ConvertInfoFiles(t);
        MoveArchives(t);
    }));
    EXPECT_TRUE(IsLink(t.Decode("kmsg.inf")));
    EXPECT_EQ(Describe(t.Decode("a.inf")), "<missing>") << "the rest of the pass was done";
}

TEST(HostileFiles, AnInformationFileTooBigToBeOneStaysAndThePassGoesOn) {
    Terminal t;
    t.Put(t.Decode("a.inf"), "about a\r\n");
    t.Put(t.Decode("b.inf"), "");
    ASSERT_EQ(::truncate(t.Decode("b.inf").c_str(), 1LL << 30), 0);  // sparse, 1 GiB
    t.Put(t.Decode("c.inf"), "about c\r\n");
    t.Put(t.Decode("d.inf"), std::string(1024 * 1024, 'd'));  // the largest that is converted
    ConvertInfoFiles(t);
    EXPECT_EQ(t.hk.DeletedInfo, 3);
    EXPECT_EQ(VisibleEntries(t.settings.DecodePath), Names{"b.inf"});
    EXPECT_EQ(std::filesystem::file_size(t.Decode("b.inf")), 1ULL << 30);
    EXPECT_EQ(t.MailFiles().size(), 3u);
}

// Every CR is followed by LF and every LF follows a CR.
bool CrLfThroughout(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
    }
    return true;
}

TEST(HostileFiles, ANameWithLineEndsForgesNoLineOfAMessage) {
    Terminal t;
    t.Put(t.Decode("x.a\r\n SECRET.ZIP  Size: 1234"), "12345");
    t.Put(t.Decode("y\nz.inf"), "about y\r\n");
    MoveArchives(t);
    const std::string report = t.OnlyMessage();
    EXPECT_TRUE(CrLfThroughout(report)) << report;
    EXPECT_NE(report.find("\r\n x.a\\x0D\\x0A SECRET.ZIP  Size: 1234  Size: 5\r\n"),
              std::string::npos)
        << report;
    std::filesystem::remove(t.Mail(t.MailFiles().at(0)));

    ConvertInfoFiles(t);
    const std::string message = t.OnlyMessage();
    EXPECT_TRUE(CrLfThroughout(message)) << message;
    EXPECT_TRUE(message.ends_with("\r\nInfoFile:    y\\x0Az.inf\r\n\r\nabout y\r\n")) << message;
}

// A write-protected namesake is judged by its mode bits (a copy over it fails), also when
// root runs the pass; and a link there is replaced without ever being opened.
TEST(HostileFiles, TheArchiveFolderIsJudgedWithoutOpeningAnythingThere) {
    Terminal t;
    t.Put(t.Decode("A.ZIP"), "new A");
    t.Put(t.Decode("B.ARJ"), "new B");
    t.Put(t.Moved("A.ZIP"), "protected A");
    ASSERT_EQ(::chmod(t.Moved("A.ZIP").c_str(), 0444), 0);
    t.Put(t.Outside("watched"), "outside");
    MakeLink(t.Outside("watched"), t.Moved("B.ARJ"));
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, t.Outside("watched").c_str(), IN_OPEN | IN_CLOSE_WRITE),
              0);

    MoveArchives(t);
    EXPECT_EQ(Describe(t.Moved("A.ZIP")), "protected A");
    EXPECT_EQ(Describe(t.Decode("A.ZIP")), "new A");
    EXPECT_NE(t.OnlyMessage().find("\r\n A.ZIP  not moved: Permission denied\r\n"),
              std::string::npos)
        << t.OnlyMessage();
    EXPECT_EQ(Describe(t.Moved("B.ARJ")), "new B");
    char events[4096];
    EXPECT_EQ(::read(watch, events, sizeof events), -1) << "the link's target was opened";
    ::close(watch);
    EXPECT_EQ(Describe(t.Outside("watched")), "outside");
}

// With root rights a run trusts no settings file or folder that another user could change, nor
// a folder above them through which one could be swapped.
TEST(HostileFiles, ARootRunRefusesWhatAnotherUserCanChange) {
    if (!RunningAsRoot()) GTEST_SKIP() << "the rules are those of a run with root rights";
    // The archive folder at `path`, made there, in the settings file.
    const auto archiveAt = [](Terminal& t, const std::string& path) {
        MakeFolder(path);
        t.Put(IniFilePath(t.settings), SettingsFileText({.runMode = 0, .killUnDecoded = 1}, path));
        ::chmod(IniFilePath(t.settings).c_str(), 0644);
    };
    struct Case {
        const char* name;
        std::function<void(Terminal&)> make;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"Tarvex.ini writable by its group",
         [](Terminal& t) { ::chmod(IniFilePath(t.settings).c_str(), 0664); },
         "can be written by its group or by anybody"},
        {"7decode another user's", [](Terminal& t) { GiveToNobody(t.settings.DecodePath); },
         "belongs to user 65534"},
        {"mail/receive a link",
         [](Terminal& t) {
             std::filesystem::remove_all(t.settings.MailPath);
             MakeLink(t.Outside(""), t.settings.MailPath);
         },
         "is a symbolic link"},
        {"the archive folder writable by anybody",
         [](Terminal& t) { ::chmod(t.settings.MovedPath.c_str(), 0777); },
         "can be written by its group or by anybody"},
        {"a link above the archive folder",
         [&](Terminal& t) {
             MakeFolder(t.Outside("real"));
             MakeLink(t.Outside("real"), t.Outside("via"));
             archiveAt(t, t.Outside("via/archive"));
         },
         "via is a symbolic link"},
        {"a folder above the archive folder writable by anybody",
         [&](Terminal& t) {
             archiveAt(t, t.Outside("open/archive"));
             ::chmod(t.Outside("open").c_str(), 0777);
         },
         "open can be written by its group or by anybody"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Terminal t;
        t.Put(IniFilePath(t.settings),
              SettingsFileText({.runMode = 0, .killUnDecoded = 1}, t.settings.MovedPath));
        ::chmod(IniFilePath(t.settings).c_str(), 0644);
        t.Put(t.Decode("old.7pl"), "old part", 200);
        c.make(t);
        Program program(t.clock, t.windows, "tarvex-help");
        ::testing::internal::CaptureStderr();
        program.InitPaths(t.dir.path());
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(program.Ended());
        EXPECT_EQ(program.EndStatus(), ExitStatus::UntrustedForRoot);
        EXPECT_TRUE(errors.starts_with("tarvex: will not run with root rights: ")) << errors;
        EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
        EXPECT_EQ(Describe(t.Decode("old.7pl")), "old part");
        EXPECT_EQ(t.MailFiles(), Names{});
    }
}

// Guarded, a folder swapped for a link after the start is not followed: not for a message, not
// for a deletion, not for a move.
TEST(HostileFiles, AGuardedRunFollowsNoLinkBelowItsFolders) {
    Terminal t;
    ASSERT_TRUE(t.hk.GuardFolders().ok());
    t.Put(t.Decode("A.ZIP"), "archive");
    t.Put(t.Decode("old.7pl"), "old part", 200);
    t.ScanFor(t.settings.SplitPattern, "90", &Housekeeping::ScanUndecodedFiles);
    MakeFolder(t.Outside("root-only"));
    std::filesystem::remove_all(t.settings.MailPath);
    MakeLink(t.Outside("root-only"), t.settings.MailPath);
    std::filesystem::rename(t.settings.MovedPath, t.dir / "archive.real");
    MakeLink(t.Outside("root-only"), t.settings.MovedPath);

    EXPECT_FALSE(t.hk.WriteKillerReport("dl1abc"));
    EXPECT_FALSE(MoveFileTo(t.settings.DecodePath, "A.ZIP", t.settings.MovedPath));
    EXPECT_EQ(VisibleEntries(t.Outside("root-only")), Names{});
    EXPECT_EQ(Describe(t.Decode("A.ZIP")), "archive");

    std::filesystem::rename(t.settings.DecodePath, t.dir / "7decode.real");
    MakeLink(t.dir / "7decode.real", t.settings.DecodePath);
    t.RunPass();
    EXPECT_EQ(t.hk.DeletedUndecoded, 0);
    EXPECT_EQ(Describe(t.dir / "7decode.real/old.7pl"), "old part");
}

TEST(HostileFiles, AnArchiveFolderChosenInTheSetupIsGuardedToo) {
    if (!RunningAsRoot()) GTEST_SKIP() << "the guard is that of a run with root rights";
    Terminal t;
    t.Put(IniFilePath(t.settings), SettingsFileText({.runMode = 2}, t.settings.MovedPath));
    ::chmod(IniFilePath(t.settings).c_str(), 0644);
    t.Put(t.Decode("A.ZIP"), "archive");
    Program program(t.clock, t.windows, "tarvex-help");
    program.InitPaths(t.dir.path());
    ASSERT_FALSE(program.Ended());
    const TempDir elsewhere;  // outside the terminal directory, which is guarded anyway
    const std::string chosen = elsewhere / "chosen";
    MakeFolder(chosen);
    program.settings.MovedPath = chosen;
    program.OpenSetup();
    program.SaveSetup();
    ASSERT_EQ(program.settings.MovedPath, chosen);

    MakeFolder(t.Outside("root-only"));
    std::filesystem::rename(chosen, chosen + ".real");
    MakeLink(t.Outside("root-only"), chosen);
    program.housekeeping.ScanArchives();
    program.housekeeping.DeleteListedFile();
    // The folder as it was resolved when it was chosen, never the link put in its place.
    EXPECT_EQ(VisibleEntries(t.Outside("root-only")), Names{});
    EXPECT_EQ(Describe(chosen + ".real/A.ZIP"), "archive");
}

}  // namespace
}  // namespace tarvex::test
