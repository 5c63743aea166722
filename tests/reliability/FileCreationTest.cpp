// SPDX-License-Identifier: GPL-3.0-or-later
// Files the program creates are created new, never through a symbolic link, and with the
// user's umask: a name that is taken — by a link above all — is passed over, and whatever the
// link points to is never written, created or locked.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/InstanceLock.h"
#include "support/ScopedUmask.h"
#include "support/SettingsFile.h"
#include "support/Snapshot.h"
#include "support/StartedProgram.h"
#include "support/Terminal.h"

namespace tarvex::test {
namespace {

// Puts links, FIFOs and folders under the names the program is about to use, lets it write a
// report, move an archive, save settings or take its lock, then looks at what lies there. Most
// checks compare a Describe snapshot taken before the action with one taken after it, and the
// table-driven tests give each case a fresh Terminal so that no case sees another's files. Modes
// and times are read through LinkStat, which uses lstat and so reports on a link itself; a missing
// path fails the test there and yields a zeroed struct.
struct stat LinkStat(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

// The mask drops the file type but keeps the set-id and sticky bits, so a comparison with 0640
// also fails when one of those is set.
mode_t Permissions(const std::string& path) {
    return LinkStat(path).st_mode & 07777;
}

// The report has to move on to the next free name: with 1ED1A3A8.TXT taken it lands in
// 1ED1A3A9.TXT, one higher in hexadecimal.
TEST(FileCreation, AMessageNameThatIsTakenIsPassedOverAndNeverWrittenThrough) {
    struct Case {
        const char* name;
        std::function<void(Terminal&, const std::string&)> take;
    };
    const Case cases[] = {
        {"link to a file",
         [](Terminal& t, const std::string& name) {
             // The target has contents, so a write through the link would show as a change.
             t.Put(t.Outside("target"), "the terminal's own file");
             MakeLink(t.Outside("target"), name);
         }},
        {"dangling link",
         [](Terminal& t, const std::string& name) { MakeLink(t.Outside("target"), name); }},
        {"folder", [](Terminal&, const std::string& name) { MakeFolder(name); }},
        {"FIFO", [](Terminal&, const std::string& name) { MakeFifo(name); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Terminal t;
        // 1ED1A3A8.TXT is the name of the clock's second.
        c.take(t, t.Mail("1ED1A3A8.TXT"));
        const std::string taken = Describe(t.Mail("1ED1A3A8.TXT"));
        // Where the case makes no target this records its absence, so the comparison below also
        // catches a file created through the dangling link.
        const std::string before = Describe(t.Outside("target"));

        ASSERT_TRUE(t.hk.WriteKillerReport("dl1abc"));

        EXPECT_EQ(Describe(t.Mail("1ED1A3A8.TXT")), taken);
        EXPECT_EQ(Describe(t.Outside("target")), before);
        // The exact list shows that one new file was made and that the taken name is still there.
        EXPECT_EQ(t.MailFiles(), (Names{"1ED1A3A8.TXT", "1ED1A3A9.TXT"}));
        EXPECT_TRUE(IsWholeMessage(ReadFile(t.Mail("1ED1A3A9.TXT")), "TARVEX Files Killer Report"));
    }
}

TEST(FileCreation, NewFilesTakeTheUsersUmask) {
    // Set before any Terminal exists and kept for all cases, since the umask belongs to the whole
    // process.
    const ScopedUmask mask(027);
    struct Case {
        const char* name;
        std::function<std::string(Terminal&)> create;  // returns the new file's path
    };
    const Case cases[] = {
        {"message",
         [](Terminal& t) {
             // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and
             // cannot be used in a lambda that returns a string.
             EXPECT_TRUE(t.hk.WriteKillerReport("dl1abc"));
             return t.Mail("1ED1A3A8.TXT");
         }},
        {"moved archive",
         [](Terminal& t) {
             t.Put(t.Decode("A.ZIP"), "archive");
             // chmod is not subject to the umask, so the source really has 0666. A move that kept
             // the source's mode would give 0666 instead of the expected 0640.
             EXPECT_EQ(::chmod(t.Decode("A.ZIP").c_str(), 0666), 0);
             t.hk.ScanArchives();
             // On a list filled by ScanArchives this moves the entry to the archive folder, so the
             // scan must come first.
             t.hk.DeleteListedFile();
             return t.Moved("A.ZIP");
         }},
        {"settings file",
         [](Terminal& t) {
             SetupDialogSlot dialog(t.settings);
             SettingsStore store(t.settings);
             EXPECT_TRUE(store.SaveSettings(dialog.Get().SettingsToSave()));
             return IniFilePath(t.settings);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Terminal t;
        const std::string path = c.create(t);
        EXPECT_EQ(Permissions(path), 0640u);  // 0666 & ~027
        EXPECT_EQ(t.windows.messages, Names{});
    }
}

TEST(FileCreation, ALockFileThatIsNoRegularFileIsNeverFollowedNorBlocksTheRun) {
    struct Case {
        const char* name;
        std::function<void(Terminal&)> make;
    };
    const Case cases[] = {
        {"link to a file",
         [](Terminal& t) {
             // The age matters: a write through the link would bring the modification time up to
             // the present, which the last check would notice.
             t.Put(t.Outside("target"), "another program's file", 30);
             // A failing ASSERT leaves only this lambda; the test itself would run on.
             ASSERT_EQ(::chmod(t.Outside("target").c_str(), 0600), 0);
             MakeLink(t.Outside("target"), t.dir / ".tarvex.lock");
         }},
        {"dangling link",
         [](Terminal& t) { MakeLink(t.Outside("target"), t.dir / ".tarvex.lock"); }},
        {"FIFO", [](Terminal& t) { MakeFifo(t.dir / ".tarvex.lock"); }},
        {"folder", [](Terminal& t) { MakeFolder(t.dir / ".tarvex.lock"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Terminal t;
        c.make(t);
        const std::string lockBefore = Describe(t.dir / ".tarvex.lock");
        const std::string targetBefore = Describe(t.Outside("target"));
        struct stat fileStat {};
        // Calls lstat directly because only the first case has a target, and LinkStat would report
        // a failure for the others.
        const bool targetExists = ::lstat(t.Outside("target").c_str(), &fileStat) == 0;

        {
            // Held in a scope of its own, so that it is released before the program starts below
            // and cannot be taken for another instance.
            InstanceLock lock(t.dir.path());
            EXPECT_FALSE(lock.anotherInstanceRuns());
        }
        // A whole hidden run goes on as if alone, deleting what its settings say.
        WriteFile(t.dir / "Tarvex.ini", SettingsFileText({{"YourCall", "dl1abc"},
                                                          {"RunMode", "0"},
                                                          {"SplitPattern", "*.7pl"},
                                                          {"KillUnDecoded", "1"}}));
        // Old enough and matching SplitPattern, so its disappearance proves that the run got past
        // the lock and did its work.
        t.Put(t.Decode("old.7pl"), "old part", 200);
        const StartedProgram started(t.dir.path(), Terminal::kStart);
        EXPECT_TRUE(started.program.Ended());
        EXPECT_EQ(Describe(t.Decode("old.7pl")), "<missing>");

        EXPECT_EQ(Describe(t.dir / ".tarvex.lock"), lockBefore);
        EXPECT_EQ(Describe(t.Outside("target")), targetBefore);
        if (targetExists) {
            const struct stat after = LinkStat(t.Outside("target"));
            EXPECT_EQ(after.st_mode, fileStat.st_mode);
            EXPECT_EQ(after.st_mtim.tv_sec, fileStat.st_mtim.tv_sec);
        }
    }
}

// While a first run holds the lock, whatever a tidy-up script or another user makes of a lock
// file's name in the terminal directory lets no second run in.
TEST(FileCreation, TheInstanceLockHoldsWhateverBecomesOfALockFileName) {
    const struct {
        const char* name;
        std::function<void(const std::string& lockName)> make;
    } cases[] = {
        {"deleted", [](const std::string& name) { std::filesystem::remove(name); }},
        {"a link",
         [](const std::string& name) {
             // The name must be free before a link can be made there. With nothing under it,
             // remove just returns false, so the case does not depend on whether the lock created
             // a file.
             std::filesystem::remove(name);
             MakeLink("/dev/null", name);
         }},
        {"a FIFO",
         [](const std::string& name) {
             std::filesystem::remove(name);
             MakeFifo(name);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Terminal t;
        InstanceLock first(t.dir.path());
        ASSERT_FALSE(first.anotherInstanceRuns());
        c.make(t.dir / ".tarvex.lock");
        // Both locks live in one process, so this needs a kind of lock that conflicts between two
        // holders there; fcntl record locks would not.
        InstanceLock second(t.dir.path());
        EXPECT_TRUE(second.anotherInstanceRuns());
    }
}

// Two runs on a read-only terminal directory still exclude each other, and write nothing there.
TEST(FileCreation, AReadOnlyTerminalDirectoryStillHasAnInstanceLock) {
    SKIP_WITHOUT_REAL_FAULTS();
    Terminal t;
    // Declared after the Terminal and so destroyed before it, which ends the read-only view before
    // the terminal's folder is cleaned up.
    ReadOnlyView readOnly(t.dir.path());
    ASSERT_TRUE(readOnly.mounted()) << readOnly.reason();
    InstanceLock first(t.dir.path());
    EXPECT_FALSE(first.anotherInstanceRuns());
    {
        InstanceLock second(t.dir.path());
        EXPECT_TRUE(second.anotherInstanceRuns());
    }
    // Looks at hidden entries because the lock file's name starts with a dot, and does so while
    // the first lock is still held.
    EXPECT_EQ(HiddenEntries(t.dir.path()), Names{}) << "nothing written into the terminal";
}

}  // namespace
}  // namespace tarvex::test
