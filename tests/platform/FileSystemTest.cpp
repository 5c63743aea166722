// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/SystemFiles.h"
#include "support/NamesAndAttributes.h"
#include "support/RealFaults.h"
#include "support/ScopedUmask.h"
#include "support/TempDir.h"

namespace tarvex::test {
namespace {

using test::FolderEntries;
using test::MakeFolder;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

using Names = std::vector<std::string>;

// Runs file operations against a real file system: listing and deleting in a folder, working
// through an opened folder, moving, reading, replacing, creating, and tidying up after dead runs.
// The tests build a temporary folder, call the operation, then check its result and, where it
// matters, what the folders hold afterwards, so that a stray temporary file fails a test just as a
// wrong result does. The move tests share a fixture that sets up a source and a target folder
// afresh for each of them. Tests that need a full disk or an unprivileged user skip themselves
// unless run as root.
struct stat StatOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

// The target text is stored in the link as given, so a relative target is resolved from the link's
// own folder. A failed assertion returns only from this helper; the calling test carries on.
void MakeLink(const std::string& target, const std::string& link) {
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0) << link;
}

// Opening a pipe for reading blocks until a writer comes, and none of these tests has one, so a
// careless open shows up as a hang.
void MakeFifo(const std::string& path) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
}

// ---- ListRegularFiles ----------------------------------------------------------------------

// A link is listed by nobody: through it, a private file elsewhere would be published.
TEST(ListRegularFiles, ListsVisibleRegularFilesAndNoLink) {
    TempDir dir;
    WriteFile(dir / "A.7PL", "part");
    WriteFile(dir / ".hidden.7pl", "hidden");
    // This link leads to a good regular file, so it can only be left out because it is a link.
    MakeLink("A.7PL", dir / "link.7pl");
    MakeLink("missing.7pl", dir / "dangling.7pl");
    MakeFolder(dir / "sub.7pl");
    // The folder's own name ends like a wanted file, and so does the file in it: the listing must
    // neither report the folder nor descend into it.
    WriteFile(dir / "sub.7pl/inner.7pl", "not listed");
    MakeLink("sub.7pl", dir / "dirlink.7pl");
    MakeFifo(dir / "pipe.7pl");

    Names names = ListRegularFiles(dir.path());
    // A folder is read in no promised order, so the names are sorted before comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Names{"A.7PL"}));
}

TEST(ListRegularFiles, MissingFolderListsNothing) {
    TempDir dir;
    // A missing folder gives an empty list, the same answer as an empty folder, so a caller cannot
    // tell the two apart by this call.
    EXPECT_TRUE(ListRegularFiles(dir / "missing").empty());
}

// ---- DeleteFileIn --------------------------------------------------------------------------

TEST(DeleteFileIn, RemovesAFile) {
    TempDir dir;
    WriteFile(dir / "old.7pl", "x");
    EXPECT_TRUE(DeleteFileIn(dir.path(), "old.7pl"));
    EXPECT_EQ(FolderEntries(dir.path()), Names{});
}

TEST(DeleteFileIn, TouchesNeitherALinkNorItsTargetNorAPipe) {
    TempDir dir;
    // The folder "elsewhere" is not made beforehand; the test relies on WriteFile to create it.
    WriteFile(dir / "elsewhere/target.inf", "keep me");
    MakeFolder(dir / "7decode");
    MakeLink(dir / "elsewhere/target.inf", dir / "7decode/link.inf");
    MakeFifo(dir / "7decode/pipe.inf");

    // ToString() joins the path and the reason with ": ". The link itself is judged, not the
    // regular file it points to.
    EXPECT_EQ(DeleteFileIn(dir / "7decode", "link.inf").ToString(),
              dir / "7decode/link.inf: not a regular file");
    EXPECT_FALSE(DeleteFileIn(dir / "7decode", "pipe.inf"));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(FolderEntries(dir / "7decode"), (Names{"link.inf", "pipe.inf"}));
    EXPECT_EQ(ReadFile(dir / "elsewhere/target.inf"), "keep me");
}

TEST(DeleteFileIn, RefusesAFolderAndAMissingName) {
    TempDir dir;
    WriteFile(dir / "sub.7pl/inner", "kept");
    const FileStatus folder = DeleteFileIn(dir.path(), "sub.7pl");
    EXPECT_FALSE(folder);
    // A refusal must also say why, since callers show the reason; its wording is left open here.
    EXPECT_FALSE(folder.reason().empty());
    EXPECT_EQ(ReadFile(dir / "sub.7pl/inner"), "kept");
    EXPECT_FALSE(DeleteFileIn(dir.path(), "missing.7pl"));
}

// ---- FolderHandle --------------------------------------------------------------------------

TEST(FolderHandle, WorksInTheFolderItOpenedAfterThePathNamesAnother) {
    TempDir dir;
    WriteFile(dir / "7decode/old.7pl", "listed");
    // A date long past tells this file from the namesake written below, which carries the time of
    // the test run.
    test::SetLastWrite(dir / "7decode/old.7pl", {2001, 2, 3, 12, 0, 0});
    // The handle must be opened before the rename: the point is that it stays with the folder
    // itself and not with the path.
    const FolderHandle folder(dir / "7decode");
    ASSERT_EQ(::rename((dir / "7decode").c_str(), (dir / "moved").c_str()), 0);
    // This creates a second folder under the old path, so a call that looked the path up again
    // would find the wrong file instead of failing.
    WriteFile(dir / "7decode/old.7pl", "a namesake under the old path");

    const std::optional<FileTime> written = folder.LastWriteTime("old.7pl");
    ASSERT_TRUE(written.has_value());
    const std::optional<CalendarDate> date = SystemClock().LocalDateOf(*written);
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(date->year, 2001);
    EXPECT_EQ(date->day, 3);
    // Had the handle followed the path, the namesake would be gone and the file under "moved"
    // would still be there; the next two checks tell these apart.
    EXPECT_TRUE(folder.Delete("old.7pl"));
    EXPECT_EQ(FolderEntries(dir / "moved"), Names{});
    EXPECT_EQ(ReadFile(dir / "7decode/old.7pl"), "a namesake under the old path");
    // The namesake still exists under the old path, so failing here shows that there is no
    // fallback to the path once the file is gone.
    EXPECT_FALSE(folder.LastWriteTime("old.7pl").has_value());
    EXPECT_FALSE(folder.Delete("old.7pl"));
}

TEST(FolderHandle, AFolderThatCannotBeOpenedFailsEveryCall) {
    TempDir dir;
    // The constructor reports nothing about the failed open; it surfaces in each later call, as no
    // time or as a failed status with a reason.
    const FolderHandle missing(dir / "missing");
    EXPECT_FALSE(missing.LastWriteTime("a.7pl").has_value());
    const FileStatus deleted = missing.Delete("a.7pl");
    EXPECT_FALSE(deleted);
    EXPECT_FALSE(deleted.reason().empty());
}

// ---- MoveFileTo ----------------------------------------------------------------------------

// A source folder and a target folder, each with an archive of the same name.
class MoveFileToTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(source + "/A.ZIP", newContent);
        // An old time is needed to notice a move that stamps the target with the current time.
        test::SetLastWrite(source + "/A.ZIP", {1994, 5, 6, 12, 34, 56});
        WriteFile(target + "/A.ZIP", "old archive");
        // A bystander: no move may touch it.
        WriteFile(target + "/B.ZIP", "other");
    }

    // Must stay the first member: members are initialised in declaration order, and the paths
    // below are built from it.
    TempDir dir;
    const std::string source = dir / "7decode";
    const std::string target = dir / "download";
    // 3005 bytes: 3000 letters, then CR LF and "end", so that a cut or a converted line end is
    // noticed.
    const std::string newContent = std::string(3000, 'n') + "\r\nend";
};

TEST_F(MoveFileToTest, ReplacesTheTargetAndKeepsTheModificationTime) {
    // Taken before the move, because afterwards the source is gone.
    const struct stat before = StatOf(source + "/A.ZIP");
    const FileStatus moved = MoveFileTo(source, "A.ZIP", target);
    ASSERT_TRUE(moved) << moved.reason();
    EXPECT_EQ(FolderEntries(source), Names{});
    EXPECT_EQ(FolderEntries(target), (Names{"A.ZIP", "B.ZIP"}));  // no temporary left
    EXPECT_EQ(ReadFile(target + "/A.ZIP"), newContent);
    EXPECT_EQ(StatOf(target + "/A.ZIP").st_mtime, before.st_mtime);
}

TEST_F(MoveFileToTest, IntoAnEmptyFolder) {
    MakeFolder(dir / "empty");
    ASSERT_TRUE(MoveFileTo(source, "A.ZIP", dir / "empty"));
    EXPECT_EQ(FolderEntries(dir / "empty"), Names{"A.ZIP"});
    EXPECT_EQ(ReadFile(dir / "empty/A.ZIP"), newContent);
}

// Each of these fails and leaves both folders exactly as they were.
TEST_F(MoveFileToTest, FailuresKeepSourceAndTarget) {
    // A folder under the archive's name, which a file must not replace.
    MakeFolder(target + "/C.ZIP");
    WriteFile(source + "/C.ZIP", "archive");
    // The alias reaches the source folder by another path, so comparing path strings would not
    // reveal that source and target are one file.
    MakeLink(source, dir / "alias");
    struct Case {
        const char* name;
        std::string folder, file, targetFolder;
        std::string says;  // the failing path and the reason
    };
    const std::vector<Case> cases = {
        {"missing target folder", source, "A.ZIP", dir / "missing",
         dir / "missing: No such file or directory"},
        {"missing source", source, "Z.ZIP", target, source + "/Z.ZIP: No such file or directory"},
        {"target name is a folder", source, "C.ZIP", target, target + "/C.ZIP: not a regular file"},
        {"target is the source itself", source, "A.ZIP", source,
         source + "/A.ZIP: source and target are the same file"},
        {"target is the source through a link", source, "A.ZIP", dir / "alias",
         dir / "alias/A.ZIP: source and target are the same file"},
    };
    // The cases share one set of folders that is not rebuilt in between, so damage done by one
    // case also shows in those after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MoveFileTo(c.folder, c.file, c.targetFolder).ToString(), c.says);
        EXPECT_EQ(FolderEntries(source), (Names{"A.ZIP", "C.ZIP"}));
        EXPECT_EQ(ReadFile(source + "/A.ZIP"), newContent);
        EXPECT_EQ(FolderEntries(target), (Names{"A.ZIP", "B.ZIP", "C.ZIP"}));
        EXPECT_EQ(ReadFile(target + "/A.ZIP"), "old archive");
    }
}

TEST_F(MoveFileToTest, FailedCopyIntoAFullDiskKeepsSourceAndOldTarget) {
    if (!test::RunningAsRoot()) GTEST_SKIP() << "needs root to mount a tiny tmpfs";
    test::TinyDisk disk(dir / "disk");
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    // The old archive must be in place before Fill(), which leaves no room for it.
    WriteFile(disk.folder() + "/A.ZIP", "old archive");
    // A failed assertion inside Fill() returns only from Fill(); this macro stops the test as
    // well, which would prove nothing on a disk with room left.
    ASSERT_NO_FATAL_FAILURE(disk.Fill());

    // The tmpfs is a file system of its own, so a rename cannot reach it and the content has to be
    // copied; the copy then runs out of space.
    EXPECT_FALSE(MoveFileTo(source, "A.ZIP", disk.folder()));
    EXPECT_EQ(ReadFile(source + "/A.ZIP"), newContent);
    EXPECT_EQ(ReadFile(disk.folder() + "/A.ZIP"), "old archive");
    // Only the old archive and the filler remain, so the partial copy was cleaned up.
    EXPECT_EQ(FolderEntries(disk.folder()), (Names{"A.ZIP", test::TinyDisk::kFillerName}));
}

// A rename replaces even a write-protected file; the move must not.
TEST_F(MoveFileToTest, WriteProtectedTargetIsNotReplaced) {
    if (!test::RunningAsRoot()) GTEST_SKIP() << "needs root to switch to an unprivileged user";
    // The unprivileged user needs search permission here to reach the folders below.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    // The folders change owner too, so the user may rename in them and the target's mode alone
    // decides the outcome.
    for (const std::string& path : {source, source + "/A.ZIP", target, target + "/A.ZIP"})
        ASSERT_EQ(::chown(path.c_str(), test::kNobodyId, test::kNobodyId), 0) << path;
    // The refused mode comes first, because the successful move uses up the source. The trace
    // prints the modes in decimal: 292 for 0444, 420 for 0644.
    for (const mode_t mode : {0444, 0644}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod((target + "/A.ZIP").c_str(), mode), 0);
        // Two results in one: an empty optional means the user switch failed, while the bool
        // inside is the outcome of the move.
        const std::optional<bool> moved =
            test::RunAsNobody([&] { return MoveFileTo(source, "A.ZIP", target).ok(); });
        ASSERT_TRUE(moved.has_value()) << "could not run as the unprivileged user";
        const bool writable = mode == 0644;
        EXPECT_EQ(*moved, writable);
        EXPECT_EQ(ReadFile(target + "/A.ZIP"), writable ? newContent : "old archive");
        EXPECT_EQ(FolderEntries(source), writable ? Names{} : Names{"A.ZIP"});
        EXPECT_EQ(FolderEntries(target), (Names{"A.ZIP", "B.ZIP"}));
    }
}

// ---- ReadRegularFile -----------------------------------------------------------------------

TEST(ReadRegularFile, ReadsRegularFilesOnly) {
    TempDir dir;
    WriteFile(dir / "a.inf", "line 1\r\nline 2\r\n");
    MakeLink("a.inf", dir / "link.inf");
    MakeFolder(dir / "folder.inf");
    MakeFifo(dir / "pipe.inf");  // a blocking open would hang here

    // Folds status and content into one string, so a single comparison covers both. Without a
    // second argument the limit is the largest 64-bit number, in effect none.
    const auto read = [](const std::string& path, std::uint64_t maxBytes = UINT64_MAX) {
        // A read that succeeds without filling the string would give itself away by this text.
        std::string content = "<before>";
        const FileStatus status = ReadRegularFile(path, &content, maxBytes);
        return status ? content : "<failed: " + status.ToString() + ">";
    };
    EXPECT_EQ(read(dir / "a.inf"), "line 1\r\nline 2\r\n");
    // Unlike DeleteFileIn, reading follows a link to a regular file.
    EXPECT_EQ(read(dir / "link.inf"), "line 1\r\nline 2\r\n");
    EXPECT_EQ(read(dir / "a.inf", 6), "line 1");
    EXPECT_EQ(read(dir / "missing.inf"),
              "<failed: " + dir / "missing.inf" + ": No such file or directory>");
    EXPECT_EQ(read(dir / "folder.inf"), "<failed: " + dir / "folder.inf" + ": Is a directory>");
    EXPECT_TRUE(read(dir / "pipe.inf").starts_with("<failed: " + dir / "pipe.inf" + ": "));
}

// ---- ReplaceFileAtomically -----------------------------------------------------------------

TEST(ReplaceFileAtomically, KeepsThePermissionBits) {
    TempDir dir;
    const std::string path = dir / "Tarvex.ini";
    // None of these is 0644, which a new file gets under the common umask 022, so a replacement
    // that forgot to copy the bits would fail. The owner may write in all of them, which lets the
    // next round rewrite the file.
    for (const mode_t mode : {0600, 0640, 0604, 0755}) {
        SCOPED_TRACE(mode);
        WriteFile(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        const FileStatus replaced = ReplaceFileAtomically(path, "new content");
        ASSERT_TRUE(replaced) << replaced.reason();
        EXPECT_EQ(ReadFile(path), "new content");
        // The mask drops the file type and keeps the permission, set-id and sticky bits.
        EXPECT_EQ(StatOf(path).st_mode & 07777, mode);
        EXPECT_EQ(FolderEntries(dir.path()), Names{"Tarvex.ini"});
    }
}

TEST(ReplaceFileAtomically, NewFileTakesTheUmask) {
    TempDir dir;
    // 0666 without the bits of 027 gives the 0640 expected below.
    const ScopedUmask mask(027);
    const FileStatus created = ReplaceFileAtomically(dir / "new.ini", "x");
    ASSERT_TRUE(created) << created.reason();
    EXPECT_EQ(StatOf(dir / "new.ini").st_mode & 07777, 0640u);
}

TEST(ReplaceFileAtomically, RefusesAMissingFolderAndAFolder) {
    TempDir dir;
    WriteFile(dir / "sub/inner", "kept");
    EXPECT_FALSE(ReplaceFileAtomically(dir / "missing/a.ini", "x"));
    EXPECT_FALSE(ReplaceFileAtomically(dir / "sub", "x"));
    EXPECT_EQ(ReadFile(dir / "sub/inner"), "kept");
    // Neither a "missing" folder nor a temporary file was created by the refused calls.
    EXPECT_EQ(FolderEntries(dir.path()), Names{"sub"});
}

// ---- NewFile -------------------------------------------------------------------------------

TEST(NewFile, CommittedFileHoldsWhatWasWritten) {
    TempDir dir;
    {
        NewFile file(dir / "msg.txt");
        ASSERT_TRUE(file.status()) << file.status().ToString();
        EXPECT_TRUE(file.Write("first\r\n"));
        EXPECT_TRUE(file.Write("second\r\n"));
        // Without this call the destructor at the end of the block would remove the file.
        EXPECT_TRUE(file.Commit());
    }
    EXPECT_EQ(ReadFile(dir / "msg.txt"), "first\r\nsecond\r\n");
}

TEST(NewFile, NeverOverAnExistingFileOrThroughALink) {
    TempDir dir;
    WriteFile(dir / "msg.txt", "earlier message");
    // The link dangles on purpose: an ordinary create would go through it and make target.txt.
    MakeLink(dir / "target.txt", dir / "link.txt");
    for (const char* name : {"msg.txt", "link.txt"}) {
        SCOPED_TRACE(name);
        NewFile file(dir / name);
        // Both names give EEXIST, as an exclusive create does even for a dangling link. The object
        // stays usable, but its writes and commit fail.
        EXPECT_EQ(file.status().error(), EEXIST);
        EXPECT_FALSE(file.Write("new"));
        EXPECT_FALSE(file.Commit());
    }
    EXPECT_EQ(ReadFile(dir / "msg.txt"), "earlier message");
    // Both entries are still there after the destructors ran, so an object that failed to create
    // its file removes nothing.
    EXPECT_EQ(FolderEntries(dir.path()), (Names{"link.txt", "msg.txt"}));  // no target.txt
}

TEST(NewFile, UncommittedFileIsRemoved) {
    TempDir dir;
    {
        NewFile file(dir / "msg.txt");
        ASSERT_TRUE(file.status()) << file.status().ToString();
        EXPECT_TRUE(file.Write("half a message"));
    }
    EXPECT_EQ(FolderEntries(dir.path()), Names{});
}

TEST(NewFile, FailedWriteOnAFullDiskLeavesNoFile) {
    if (!test::RunningAsRoot()) GTEST_SKIP() << "needs root to mount a tiny tmpfs";
    TempDir dir;
    test::TinyDisk disk(dir / "disk");
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    ASSERT_NO_FATAL_FAILURE(disk.Fill());

    NewFile file(disk.folder() + "/msg.txt");
    // An empty file can still be created on the full disk; only its data finds no room.
    ASSERT_TRUE(file.status()) << file.status().ToString();
    EXPECT_FALSE(file.Write(std::string(8192, 'm')));
    EXPECT_FALSE(file.Commit());
    // The object is still alive here, so the file was removed by the failed write or commit and
    // not by the destructor.
    EXPECT_EQ(FolderEntries(disk.folder()), Names{test::TinyDisk::kFillerName});
}

// ---- TidyLeftovers -------------------------------------------------------------------------

// Only a name of a leftover's shape is a leftover: a dead run's temporary goes and its claim
// beside the file goes back, while hidden files that merely look alike stay.
TEST(TidyLeftovers, TakesOnlyNamesOfALeftoversShape) {
    TempDir dir;
    // The process id in a name tells whose leftover it is; this one belongs to a process that has
    // ended.
    const std::string dead = std::to_string(test::EndedProcess());
    // A temporary is ".NAME.tarvex-PID-NUMBER", a claim ".tarvex-claim-PID-NUMBER=NAME".
    WriteFile(dir / (".A.ZIP.tarvex-" + dead + "-1"), "half a copy");
    WriteFile(dir / (".tarvex-claim-" + dead + "-2=B.ARJ"), "claimed");
    // Each name breaks the shape in one place: a claim's ending on a temporary, no number, an
    // empty number, an empty or non-numeric process id, no leading dot, an empty name after "=",
    // or a claim without its number.
    Names lookalikes = {".A.ZIP.tarvex-" + dead + "-3=C.ZIP",  // "=NAME" ends claims only
                        ".A.ZIP.tarvex-" + dead,
                        ".A.ZIP.tarvex-" + dead + "-",
                        ".A.ZIP.tarvex--4",
                        ".A.ZIP.tarvex-x-5",
                        "A.ZIP.tarvex-" + dead + "-6",  // not hidden
                        ".tarvex-claim-" + dead + "-7=",
                        ".tarvex-claim-" + dead + "=D.ARJ"};
    for (const std::string& name : lookalikes) WriteFile(dir / name, "not a leftover");

    EXPECT_TRUE(TidyLeftovers(dir.path()).empty());
    // The claim is expected back under its plain name, while the temporary is missing from the
    // list because it was deleted.
    lookalikes.push_back("B.ARJ");
    std::sort(lookalikes.begin(), lookalikes.end());
    EXPECT_EQ(FolderEntries(dir.path()), lookalikes);
    EXPECT_EQ(ReadFile(dir / "B.ARJ"), "claimed");
}

// The mover asks it of an archive folder that may take one name for another.
TEST(NamesOneEntry, IsOneNameTakenForAnotherNotTwoLinksOrTwoFiles) {
    TempDir dir;
    WriteFile(dir / "a.zip", "same");
    // Equal content, so comparing the bytes would wrongly take these two for one.
    WriteFile(dir / "b.zip", "same");
    // A hard link shares the inode with a.zip yet is an entry of its own, so comparing inodes is
    // not enough either.
    std::filesystem::create_hard_link(NativePath(dir / "a.zip"), NativePath(dir / "link.zip"));
    EXPECT_TRUE(NamesOneEntry(dir.path(), "a.zip", "a.zip"));
    EXPECT_FALSE(NamesOneEntry(dir.path(), "a.zip", "b.zip"));
    EXPECT_FALSE(NamesOneEntry(dir.path(), "a.zip", "link.zip"));
    EXPECT_FALSE(NamesOneEntry(dir.path(), "a.zip", "missing.zip"));

    const CaseBlindFolder blind(dir / "card");
    // Skipping only here keeps the checks above in force where no case-blind folder can be had.
    if (!blind.ready()) GTEST_SKIP() << blind.reason();
    WriteFile(dir / "card" + std::string(1, kPathSeparator) + "Case.zip", "on the card");
    EXPECT_TRUE(NamesOneEntry(dir / "card", "Case.zip", "case.zip"));
    // Neither spelling is the stored one, "Case.zip", and still both name that entry.
    EXPECT_TRUE(NamesOneEntry(dir / "card", "case.zip", "CASE.ZIP"));
    EXPECT_FALSE(NamesOneEntry(dir / "card", "Case.zip", "other.zip"));
}

}  // namespace
}  // namespace tarvex::test
