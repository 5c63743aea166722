// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows sources of the platform layer, on the Windows file system (run under Wine).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/InstanceLock.h"
#include "platform/ProgramLocation.h"
#include "platform/SystemFiles.h"
#include "platform/WinFiles.h"
#include "support/NamesAndAttributes.h"
#include "support/TempDir.h"

namespace tarvex::test {
namespace {

using Names = std::vector<std::string>;

// The list is taken by value, so the sort works on a copy and the caller's list keeps its order.
Names Sorted(Names names) {
    std::sort(names.begin(), names.end());
    return names;
}

// A handle another program would hold: open for writing, sharing only reading.
class HeldOpen {
public:
    // The default share lets others read but refuses them a second open for writing or for
    // deletion. Tests pass 0 to share nothing, or all three flags so that the handle itself
    // forbids nothing. OPEN_EXISTING means the file must be written before it is held.
    explicit HeldOpen(const std::string& path, DWORD share = FILE_SHARE_READ)
        : handle_(::CreateFileW(NativePath(path).c_str(), GENERIC_WRITE, share, nullptr,
                                OPEN_EXISTING, 0, nullptr)) {
        // The fatal ASSERT macros need a function that returns void, so a constructor can only
        // record a failed open; the test goes on after it.
        EXPECT_NE(handle_, INVALID_HANDLE_VALUE) << path;
    }
    ~HeldOpen() { ::CloseHandle(handle_); }
    // The object owns its handle: a copy would close the same handle a second time.
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;

private:
    HANDLE handle_;
};

// This replaces the whole set of attributes rather than adding to it, so FILE_ATTRIBUTE_NORMAL is
// how the tests take read-only off again. A failed ASSERT leaves only this helper; the calling
// test runs on.
void SetAttributes(const std::string& path, DWORD attributes) {
    ASSERT_TRUE(::SetFileAttributesW(NativePath(path).c_str(), attributes)) << path;
}

// A symbolic link, where the system lets this process make one.
bool TryLink(const std::string& target, const std::string& link, DWORD flags = 0) {
    // The system call takes the link first and the target second, the reverse of this helper. A
    // link to a folder needs SYMBOLIC_LINK_FLAG_DIRECTORY from the caller. False means no link was
    // made, and tests that depend on one then skip.
    return ::CreateSymbolicLinkW(NativePath(link).c_str(), NativePath(target).c_str(),
                                 flags | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) != 0;
}

// A FILETIME counts in UTC, so the wall-clock time is converted first, by the rules of the time
// zone set on this machine (the nullptr). Seconds and milliseconds stay zero.
FILETIME LocalFileTime(WORD year, WORD month, WORD day, WORD hour, WORD minute) {
    SYSTEMTIME local{};
    local.wYear = year;
    local.wMonth = month;
    local.wDay = day;
    local.wHour = hour;
    local.wMinute = minute;
    SYSTEMTIME utc{};
    FILETIME when{};
    EXPECT_TRUE(::TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc));
    EXPECT_TRUE(::SystemTimeToFileTime(&utc, &when));
    return when;
}

void SetLastWriteTime(const std::string& path, const FILETIME& when) {
    // SetFileTime needs no more than FILE_WRITE_ATTRIBUTES; the content is not opened for writing.
    HANDLE file = ::CreateFileW(NativePath(path).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    // The two null pointers leave the creation and last access times as they are.
    EXPECT_TRUE(::SetFileTime(file, nullptr, nullptr, &when));
    ::CloseHandle(file);
}

TEST(WindowsListing, ListsOnlyVisiblePlainFilesWithTheirUtf8Names) {
    TempDir dir;
    // The literal is split after \x9f because a hex escape takes in every hex digit that follows:
    // with the "e" joined on it would read as \x9fe, too large for a char.
    for (const char* name : {"a.zip",
                             "Gr\xc3\xbc\xc3\x9f"
                             "e.7pl",
                             ".hidden.7pl", "attr.7pl"})
        WriteFile(dir / name, "x");
    SetAttributes(dir / "attr.7pl", FILE_ATTRIBUTE_HIDDEN);
    MakeFolder(dir / "folder.7pl");
    // The results of both calls are ignored on purpose: links must not be listed, so the expected
    // names are the same whether or not the system made them.
    TryLink(dir / "a.zip", dir / "link.zip");
    TryLink(dir / "folder.7pl", dir / "junction.7pl", SYMBOLIC_LINK_FLAG_DIRECTORY);

    std::optional<FolderIdentity> listed;
    // The order is by byte value: "G" is 0x47 and "a" is 0x61, so the capital comes first. Left
    // out are the name with a leading dot, the file with the hidden attribute, the folder and both
    // links.
    EXPECT_EQ(Sorted(ListRegularFiles(dir.path(), &listed)), (Names{"Gr\xc3\xbc\xc3\x9f"
                                                                    "e.7pl",
                                                                    "a.zip"}));
    EXPECT_TRUE(listed.has_value());
    EXPECT_TRUE(ListRegularFiles(dir / "missing").empty());
}

TEST(WindowsListing, TheLastWriteDateIsTheLocalOne) {
    TempDir dir;
    WriteFile(dir / "late.7pl", "x");
    // Half an hour before midnight shows a date taken from UTC by mistake in zones behind it: five
    // hours behind, 23:30 on 20 May is stored as 04:30 on 21 May, and the day would come out as
    // 21.
    SetLastWriteTime(dir / "late.7pl", LocalFileTime(1996, 5, 20, 23, 30));
    const std::optional<FileTime> written = LastWriteTime(dir / "late.7pl");
    ASSERT_TRUE(written.has_value());
    const auto date = SystemClock().LocalDateOf(*written);
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ((std::vector<int>{date->year, date->month, date->day}),
              (std::vector<int>{1996, 5, 20}));
    EXPECT_FALSE(LastWriteTime(dir / "missing").has_value());
}

TEST(WindowsDelete, RemovesAPlainFileAndRefusesAFolder) {
    TempDir dir;
    WriteFile(dir / "a.7pl", "x");
    MakeFolder(dir / "b.7pl");
    EXPECT_TRUE(DeleteFileIn(dir.path(), "a.7pl").ok());
    EXPECT_FALSE(PathExists(dir / "a.7pl"));
    EXPECT_FALSE(DeleteFileIn(dir.path(), "b.7pl").ok());
    EXPECT_TRUE(FolderExists(dir / "b.7pl"));
    // A file that is already gone counts as a failure, not as a deletion that had nothing to do.
    EXPECT_FALSE(DeleteFileIn(dir.path(), "missing.7pl").ok());
}

TEST(WindowsDelete, AFileAnotherProgramHoldsFailsCleanlyAndStays) {
    TempDir dir;
    WriteFile(dir / "a.7pl", "x");
    {
        // The default sharing lacks FILE_SHARE_DELETE, so the system refuses to open the file for
        // deletion while this handle lives. The block ends the hold before the content is read
        // back.
        HeldOpen terminal(dir / "a.7pl");
        const FileStatus status = DeleteFileIn(dir.path(), "a.7pl");
        EXPECT_FALSE(status.ok());
        EXPECT_FALSE(status.reason().empty());
    }
    EXPECT_EQ(ReadFile(dir / "a.7pl"), "x");
}

TEST(WindowsDelete, ALinkIsRemovedButNeverItsTarget) {
    TempDir dir;
    WriteFile(dir / "target.7pl", "keep");
    if (!TryLink(dir / "target.7pl", dir / "link.7pl"))
        GTEST_SKIP() << "this system makes no symbolic link for this process";
    // This tries out whether the link can be opened as itself: without
    // FILE_FLAG_OPEN_REPARSE_POINT the open would follow it to the target. The handle shares
    // nothing, so it has to be closed before DeleteFileIn opens the link.
    HANDLE link = ::CreateFileW(NativePath(dir / "link.7pl").c_str(), DELETE, 0, nullptr,
                                OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (link == INVALID_HANDLE_VALUE)
        GTEST_SKIP() << "this system cannot open a link as itself (Wine 8): the link stays";
    ::CloseHandle(link);
    EXPECT_TRUE(DeleteFileIn(dir.path(), "link.7pl").ok());
    EXPECT_FALSE(PathExists(dir / "link.7pl"));
    EXPECT_EQ(ReadFile(dir / "target.7pl"), "keep");
}

TEST(WindowsDelete, AFolderHandleRefusesAFolderThatIsNotTheListedOne) {
    TempDir dir;
    MakeFolder(dir / "7decode");
    // The / binds before the +, so the file name is appended to the finished folder path.
    WriteFile(dir / "7decode" + "\\a.7pl", "x");
    std::optional<FolderIdentity> listed;
    ListRegularFiles(dir / "7decode", &listed);
    // The listed folder moves away and a new one takes its name, with a file of the same name
    // inside. The path and file name still match; only the identity taken while listing tells the
    // two folders apart.
    ASSERT_TRUE(::MoveFileW(NativePath(dir / "7decode").c_str(), NativePath(dir / "old").c_str()));
    MakeFolder(dir / "7decode");
    WriteFile(dir / "7decode" + "\\a.7pl", "other");
    EXPECT_FALSE(FolderHandle(dir / "7decode", listed).Delete("a.7pl").ok());
    EXPECT_EQ(ReadFile(dir / "7decode" + "\\a.7pl"), "other");
}

class WindowsMoveTest : public ::testing::Test {
protected:
    // Each test gets a fixture of its own, so both folders exist and are empty when its body
    // starts.
    WindowsMoveTest() {
        MakeFolder(source);
        MakeFolder(target);
    }
    std::string Source(const std::string& name) const { return JoinPath(source, name); }
    std::string Target(const std::string& name) const { return JoinPath(target, name); }
    Names TargetEntries() const { return FolderEntries(target); }

    // This must stay declared before source and target: members are initialised in the order of
    // declaration, and both paths are built from it.
    TempDir dir;
    std::string source = dir / "7decode";
    // The space and the accented letters, written as UTF-8, put the conversion to native names to
    // work in the tests that move into this folder.
    std::string target = dir / "Archiv \xc3\xa9t\xc3\xa9";
};

TEST_F(WindowsMoveTest, ReplacesTheTargetKeepingTheLastWriteTime) {
    WriteFile(Source("A.ZIP"), "new archive");
    WriteFile(Target("A.ZIP"), "old");
    const FILETIME when = LocalFileTime(1996, 5, 1, 12, 0);
    // The time is set after the content is written, since writing would set it anew.
    SetLastWriteTime(Source("A.ZIP"), when);
    ASSERT_TRUE(MoveFileTo(source, "A.ZIP", target).ok());
    EXPECT_FALSE(PathExists(Source("A.ZIP")));
    EXPECT_EQ(ReadFile(Target("A.ZIP")), "new archive");
    // A single entry also shows that the move leaves no temporary behind in the target folder.
    EXPECT_EQ(TargetEntries(), Names{"A.ZIP"});
    const std::optional<FileTime> written = LastWriteTime(Target("A.ZIP"));
    ASSERT_TRUE(written.has_value());
    const auto date = SystemClock().LocalDateOf(*written);
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(date->day, 1);
}

TEST_F(WindowsMoveTest, AnArchiveTheTerminalStillWritesStaysWhereItIs) {
    WriteFile(Source("A.ZIP"), "half");
    {
        // This handle shares reading, writing and deletion, so it would not stand in the way of a
        // plain rename. The writer is noticed only by an open that itself refuses to share
        // writing.
        HeldOpen terminal(Source("A.ZIP"), FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
        const FileStatus moved = MoveFileTo(source, "A.ZIP", target);
        EXPECT_TRUE(moved.inUse()) << moved.ToString();  // left for the next run, no failure
    }
    EXPECT_EQ(ReadFile(Source("A.ZIP")), "half");
    EXPECT_TRUE(TargetEntries().empty());
}

TEST_F(WindowsMoveTest, FailuresKeepSourceAndTarget) {
    WriteFile(Source("A.ZIP"), "new");
    WriteFile(Target("A.ZIP"), "protected");
    // Four refusals follow: a read-only file in the target's place, a target folder that does not
    // exist, a folder standing under the file's name, and a target that is the source folder
    // itself.
    SetAttributes(Target("A.ZIP"), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(MoveFileTo(source, "A.ZIP", target).ok());
    EXPECT_FALSE(MoveFileTo(source, "A.ZIP", dir / "missing").ok());
    MakeFolder(Target("B.ZIP"));
    WriteFile(Source("B.ZIP"), "b");
    EXPECT_FALSE(MoveFileTo(source, "B.ZIP", target).ok());
    EXPECT_FALSE(MoveFileTo(source, "A.ZIP", source).ok());
    SetAttributes(Target("A.ZIP"), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadFile(Source("A.ZIP")), "new");
    EXPECT_EQ(ReadFile(Source("B.ZIP")), "b");
    EXPECT_EQ(ReadFile(Target("A.ZIP")), "protected");
    // B.ZIP is the folder made above. Nothing else is there, so the failed moves left no
    // temporary.
    EXPECT_EQ(TargetEntries(), (Names{"A.ZIP", "B.ZIP"}));
}

TEST_F(WindowsMoveTest, ALinkIsNeverMoved) {
    WriteFile(dir / "private.txt", "secret");
    if (!TryLink(dir / "private.txt", Source("A.ZIP")))
        GTEST_SKIP() << "this system makes no symbolic link for this process";
    // Following the link would put the content of a file from outside the source folder into the
    // archive folder, so the move has to fail on the link itself.
    EXPECT_FALSE(MoveFileTo(source, "A.ZIP", target).ok());
    EXPECT_TRUE(TargetEntries().empty());
    EXPECT_EQ(ReadFile(dir / "private.txt"), "secret");
}

// Windows takes a name without regard to letter case: "case.zip" leads to "Case.zip".
TEST(WindowsNames, OneNameTakenForAnotherIsOneEntryTwoLinksAreNot) {
    TempDir dir;
    WriteFile(dir / "Case.zip", "same");
    WriteFile(dir / "b.zip", "same");
    // A hard link is a second entry for the same file, with the same file identity. Comparing
    // identities alone would take link.zip for Case.zip, and comparing content would take b.zip
    // for it too.
    ASSERT_TRUE(::CreateHardLinkW(NativePath(dir / "link.zip").c_str(),
                                  NativePath(dir / "Case.zip").c_str(), nullptr));
    EXPECT_TRUE(NamesOneEntry(dir.path(), "Case.zip", "case.zip"));
    EXPECT_TRUE(NamesOneEntry(dir.path(), "CASE.ZIP", "case.zip"));
    EXPECT_FALSE(NamesOneEntry(dir.path(), "Case.zip", "b.zip"));
    EXPECT_FALSE(NamesOneEntry(dir.path(), "Case.zip", "link.zip"));
    EXPECT_FALSE(NamesOneEntry(dir.path(), "Case.zip", "missing.zip"));
}

// A read-only file is moved whole and keeps its attribute; a claim that is to be removed but
// stays gets the attribute back.
TEST_F(WindowsMoveTest, AReadOnlyArchiveIsMovedWholeAndStaysReadOnly) {
    WriteFile(Source("A.ZIP"), "protected");
    SetAttributes(Source("A.ZIP"), FILE_ATTRIBUTE_READONLY);
    ASSERT_TRUE(MoveFileTo(source, "A.ZIP", target).ok());
    EXPECT_FALSE(PathExists(Source("A.ZIP")));
    EXPECT_EQ(ReadFile(Target("A.ZIP")), "protected");
    EXPECT_TRUE(::GetFileAttributesW(NativePath(Target("A.ZIP")).c_str()) &
                FILE_ATTRIBUTE_READONLY);
    SetAttributes(Target("A.ZIP"), FILE_ATTRIBUTE_NORMAL);

    WriteFile(Source("B.INF"), "kept");
    SetAttributes(Source("B.INF"), FILE_ATTRIBUTE_READONLY);
    {
        const FolderHandle folder(source);
        // MakeRemovable takes the attribute off the file on disk at once. Remove is not called
        // here, so the attribute comes back when the claim is destroyed at the end of the block;
        // hence the second check stands after it. The folder is declared first and so outlives the
        // claim.
        ClaimedFile claim(folder, "B.INF");
        ASSERT_TRUE(claim.MakeRemovable().ok());
        EXPECT_FALSE(::GetFileAttributesW(NativePath(Source("B.INF")).c_str()) &
                     FILE_ATTRIBUTE_READONLY);
    }
    EXPECT_TRUE(::GetFileAttributesW(NativePath(Source("B.INF")).c_str()) &
                FILE_ATTRIBUTE_READONLY);
    SetAttributes(Source("B.INF"), FILE_ATTRIBUTE_NORMAL);
}

TEST(WindowsClaim, HoldsTheFileAgainstWritersUntilItGoes) {
    TempDir dir;
    WriteFile(dir / "i.inf", "about i\r\n");
    const FolderHandle folder(dir.path());
    ClaimedFile claim(folder, "i.inf");
    ASSERT_TRUE(claim.status().ok()) << claim.status().ToString();
    std::string content;
    ASSERT_TRUE(claim.Read(&content).ok());
    EXPECT_EQ(content, "about i\r\n");
    // The writer shares everything, so if its open fails, the cause is the claim's own handle.
    const HANDLE writer = ::CreateFileW(NativePath(dir / "i.inf").c_str(), GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(writer, INVALID_HANDLE_VALUE) << "another program could write the claimed file";
    if (writer != INVALID_HANDLE_VALUE) ::CloseHandle(writer);
    EXPECT_TRUE(claim.Remove().ok());
    EXPECT_FALSE(PathExists(dir / "i.inf"));
}

TEST(WindowsClaim, AFileAnotherProgramWritesIsNotClaimedAndStays) {
    TempDir dir;
    WriteFile(dir / "i.inf", "half");
    const FolderHandle folder(dir.path());
    {
        // The order is the reverse of the test above: the writer is there first, and the claim
        // reports this through its status.
        HeldOpen terminal(dir / "i.inf", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
        const ClaimedFile claim(folder, "i.inf");
        EXPECT_FALSE(claim.status().ok());
    }
    EXPECT_EQ(ReadFile(dir / "i.inf"), "half");
}

// A run holds its temporary open without sharing it; the number in the name says nothing, as
// numbers are reused: a dead run's temporary named with a running process's number goes too.
TEST(WindowsLeftovers, ADeadRunsTemporaryGoesALiveRunsStays) {
    TempDir dir;
    // Both names carry this test's own process number, which is certainly in use. The open handle
    // is thus the only thing that sets the live temporary apart from the dead one.
    const std::string dead = ".A.ZIP.tarvex-" + std::to_string(::GetCurrentProcessId()) + "-1";
    const std::string live = ".B.ZIP.tarvex-" + std::to_string(::GetCurrentProcessId()) + "-2";
    for (const std::string& name : {dead, live, std::string("A.ZIP")}) WriteFile(dir / name, "x");
    const HeldOpen held(dir / live, 0);
    EXPECT_TRUE(TidyLeftovers(dir.path()).empty()) << "a live run's temporary is no failure";
    EXPECT_EQ(FolderEntries(dir.path()), Sorted({live, "A.ZIP"}));
}

// A dead run's temporary is this program's own file: the read-only attribute another program
// gave it does not keep it, as the attribute keeps the user's own files. A live run's read-only
// temporary stays as it is.
TEST(WindowsLeftovers, ADeadRunsReadOnlyTemporaryGoesTheUsersFileStays) {
    TempDir dir;
    const std::string process = std::to_string(::GetCurrentProcessId());
    const std::string dead = ".A.ZIP.tarvex-" + process + "-1";
    const std::string live = ".B.ZIP.tarvex-" + process + "-2";
    // C.ZIP does not have the form of a temporary's name and stands for the user's file. It is
    // read-only like the others, so the attribute cannot be what decides.
    const Names kept = Sorted({live, "C.ZIP"});
    for (const std::string& name : {dead, live, std::string("C.ZIP")}) {
        WriteFile(dir / name, "x");
        SetAttributes(dir / name, FILE_ATTRIBUTE_READONLY);
    }
    {
        // The live run's handle, which shares nothing.
        const HANDLE held = ::CreateFileW(NativePath(dir / live).c_str(), GENERIC_READ, 0, nullptr,
                                          OPEN_EXISTING, 0, nullptr);
        // The handle asks for GENERIC_READ because the system refuses to open a read-only file for
        // writing; HeldOpen would fail here.
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        EXPECT_TRUE(TidyLeftovers(dir.path()).empty());
        ::CloseHandle(held);
    }
    EXPECT_EQ(FolderEntries(dir.path()), kept);
    for (const std::string& name : kept) {
        EXPECT_TRUE(IsReadOnly(dir / name)) << name;
        SetAttributes(dir / name, FILE_ATTRIBUTE_NORMAL);
    }
}

// A dead run's temporary that the system refuses to delete (mapped as an image, as the system
// maps a program that runs) stays with its read-only attribute, and is told.
TEST(WindowsLeftovers, ATemporaryThatCannotBeDeletedIsTold) {
    TempDir dir;
    const std::string stuck = ".A.ZIP.tarvex-" + std::to_string(::GetCurrentProcessId()) + "-1";
    std::wstring self(MAX_PATH, L'\0');
    // The call returns the length without the closing zero, and resize cuts the buffer down to it.
    // Otherwise the padding zeros would stay part of the string.
    self.resize(::GetModuleFileNameW(nullptr, self.data(), MAX_PATH));
    // The test program copies itself, as the mapping below needs a file that is a valid image.
    ASSERT_TRUE(::CopyFileW(self.c_str(), NativePath(dir / stuck).c_str(), TRUE));
    SetAttributes(dir / stuck, FILE_ATTRIBUTE_READONLY);
    const HMODULE image =
        ::LoadLibraryExW(NativePath(dir / stuck).c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(image, nullptr) << ::GetLastError();
    // The tidying must run before FreeLibrary: once the mapping is gone, the system would no
    // longer refuse the deletion.
    const std::vector<FileStatus> failures = TidyLeftovers(dir.path());
    ::FreeLibrary(image);
    EXPECT_TRUE(IsReadOnly(dir / stuck));
    SetAttributes(dir / stuck, FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].path(), dir / stuck);
    EXPECT_FALSE(failures[0].reason().empty());
    EXPECT_EQ(FolderEntries(dir.path()), Names{stuck});
}

TEST(WindowsWrite, NewFileIsNeverPutOverAnExistingOne) {
    TempDir dir;
    // The name stays free until Commit, which is why another file can take it after Write has
    // succeeded.
    NewFile message(dir / "1ED1A3A8.TXT");
    ASSERT_TRUE(message.status().ok());
    ASSERT_TRUE(message.Write("line\r\n").ok());
    WriteFile(dir / "1ED1A3A8.TXT", "taken meanwhile");
    const FileStatus committed = message.Commit();
    EXPECT_FALSE(committed.ok());
    // The error is the C library's number, not a Windows code.
    EXPECT_EQ(committed.error(), EEXIST);
    EXPECT_EQ(ReadFile(dir / "1ED1A3A8.TXT"), "taken meanwhile");
    // When the name is taken from the start, the constructor already reports it, before anything
    // is written.
    EXPECT_EQ(NewFile(dir / "1ED1A3A8.TXT").status().error(), EEXIST);
    // The first NewFile is still in scope here, so its temporary went with the failed Commit and
    // not with its destruction.
    EXPECT_EQ(FolderEntries(dir.path()), Names{"1ED1A3A8.TXT"});

    NewFile second(dir / "1ED1A3A9.TXT");
    ASSERT_TRUE(second.Write("whole\r\n").ok());
    ASSERT_TRUE(second.Commit().ok());
    EXPECT_EQ(ReadFile(dir / "1ED1A3A9.TXT"), "whole\r\n");
}

TEST(WindowsWrite, ReplaceFileAtomicallyLeavesAReadOnlyFileAsItWas) {
    TempDir dir;
    WriteFile(dir / "Tarvex.ini", "old");
    ASSERT_TRUE(ReplaceFileAtomically(dir / "Tarvex.ini", "new").ok());
    EXPECT_EQ(ReadFile(dir / "Tarvex.ini"), "new");
    SetAttributes(dir / "Tarvex.ini", FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(ReplaceFileAtomically(dir / "Tarvex.ini", "newer").ok());
    EXPECT_FALSE(ReplaceFileAtomically(dir / "missing" + "\\Tarvex.ini", "x").ok());
    SetAttributes(dir / "Tarvex.ini", FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadFile(dir / "Tarvex.ini"), "new");
    // Neither the successful replacement nor the refused one leaves a temporary beside the file.
    EXPECT_EQ(FolderEntries(dir.path()), Names{"Tarvex.ini"});
}

TEST(WindowsProfileText, TheSettingsFileIsInTheAnsiCodePage) {
    // In another code page the same bytes would stand for other characters, or for none.
    if (::GetACP() != 1252) GTEST_SKIP() << "the test's bytes are Windows-1252";
    TempDir dir;
    const std::string ini = dir / "Tarvex.ini";
    WriteFile(ini, "[Files Options]\r\nMovedPath=C:\\Archiv \xe9t\xe9\r\n");
    // The file's single byte E9 comes back as the two UTF-8 bytes C3 A9. The write below goes the
    // other way, from C3 BC to the single byte FC.
    EXPECT_EQ(ReadIniString("Files Options", "MovedPath", "", ini), "C:\\Archiv \xc3\xa9t\xc3\xa9");
    ASSERT_TRUE(WriteIniString("Files Options", "MovedPath", "D:\\M\xc3\xbcll", ini));
    EXPECT_EQ(ReadFile(ini), "[Files Options]\r\nMovedPath=D:\\M\xfcll\r\n");
}

TEST(WindowsInstanceLock, OneHolderPerFolderUntilItGoes) {
    TempDir dir;
    {
        InstanceLock first(dir.path());
        EXPECT_FALSE(first.anotherInstanceRuns());
        // The second lock is a temporary that ends with this statement.
        EXPECT_TRUE(InstanceLock(dir.path()).anotherInstanceRuns());
        TempDir other;
        EXPECT_FALSE(InstanceLock(other.path()).anotherInstanceRuns());
    }
    // The first lock went with the block, so the folder is free again. This one is released at the
    // end of its own statement.
    EXPECT_FALSE(InstanceLock(dir.path()).anotherInstanceRuns());
    // The lock file is hidden from the terminal's users and from the scans.
    EXPECT_TRUE(ListRegularFiles(dir.path()).empty());
}

// A tidy-up script cannot delete the held lock file, nor put another file under its name.
TEST(WindowsInstanceLock, HoldsWhateverIsDoneToTheLockFileName) {
    TempDir dir;
    const InstanceLock first(dir.path());
    ASSERT_FALSE(first.anotherInstanceRuns());
    const std::wstring lock = NativePath(dir / ".tarvex.lock").wstring();
    EXPECT_FALSE(::DeleteFileW(lock.c_str()));
    WriteFile(dir / "other", "");
    EXPECT_FALSE(::MoveFileExW(NativePath(dir / "other").wstring().c_str(), lock.c_str(),
                               MOVEFILE_REPLACE_EXISTING));
    // Had either attempt got through, a new lock could be taken on a fresh file under the same
    // name while the first was still held.
    EXPECT_TRUE(InstanceLock(dir.path()).anotherInstanceRuns());
}

// The holder of the lock in the test below: this test program started again, on this case alone.
TEST(DISABLED_LockHolder, TakesTheLockAndWaits) {
    // The DISABLED_ prefix keeps this case out of an ordinary run. The test that starts it passes
    // the folder in this variable.
    const char* folder = std::getenv("TARVEX_LOCK_FOLDER");
    ASSERT_NE(folder, nullptr);
    InstanceLock lock(folder);
    ASSERT_FALSE(lock.anotherInstanceRuns());
    // The file is the signal to the waiting test, so it may be written only once the lock is held.
    WriteFile(JoinPath(folder, "held"), "");
    ::Sleep(60000);
}

TEST(WindowsInstanceLock, TheSystemReleasesItWhenTheHolderIsKilled) {
    TempDir dir;
    // The variable is set in this process because the child inherits its environment:
    // CreateProcessW gets a null environment below.
    ASSERT_TRUE(::SetEnvironmentVariableW(L"TARVEX_LOCK_FOLDER", NativePath(dir.path()).c_str()));
    wchar_t self[MAX_PATH];
    ASSERT_GT(::GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    // The quotes keep a program path with spaces together as one argument.
    std::wstring command = L"\"" + std::wstring(self) +
                           L"\" --gtest_also_run_disabled_tests "
                           L"--gtest_filter=DISABLED_LockHolder.TakesTheLockAndWaits";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION holder{};
    // CreateProcessW may change the command line in place, so it gets the string's own writable
    // buffer.
    ASSERT_TRUE(::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 nullptr, &startup, &holder));
    // The wait is at most 300 times 100 ms, about 30 seconds. The holder sleeps for 60 seconds
    // after its signal, so it still has the lock when it is checked.
    for (int i = 0; i < 300 && !PathExists(dir / "held"); ++i) ::Sleep(100);
    ASSERT_TRUE(PathExists(dir / "held")) << "the holder never took the lock";
    EXPECT_TRUE(InstanceLock(dir.path()).anotherInstanceRuns());
    ::TerminateProcess(holder.hProcess, 9);
    ::WaitForSingleObject(holder.hProcess, 30000);
    ::CloseHandle(holder.hThread);
    ::CloseHandle(holder.hProcess);
    // A terminated process runs no destructors, so it is the system that frees the lock by closing
    // the handles. TerminateProcess returns before the process has ended, hence the wait before
    // this check.
    EXPECT_FALSE(InstanceLock(dir.path()).anotherInstanceRuns());
}

// A path long enough to reach MAX_PATH goes to the system full and in its extended form, which
// the file calls take up to 32,767 characters long; a shorter one as it is.
TEST(WindowsLongPaths, ALongPathGoesToTheSystemFullAndExtended) {
    // The plain drive case comes to 3 + 240 + 9 = 252 characters and is already expected in the
    // extended form. The name itself stays under the 255 characters a single component may have.
    const std::string folder(240, 'f');
    const std::wstring wideFolder(folder.begin(), folder.end());
    wchar_t current[MAX_PATH] = {};
    ASSERT_GT(::GetCurrentDirectoryW(MAX_PATH, current), 0u);
    std::wstring here = current;
    // The current folder ends in a backslash only at the root of a drive, so one is added just
    // where it is missing.
    if (here.back() != L'\\') here += L'\\';
    const std::wstring extended = L"\\\\?\\C:\\" + wideFolder + L"\\name.zip";
    // The system takes an extended path literally, so slashes, "." and ".." must be resolved
    // beforehand: "C:\x\..\" leads to "C:\". A path that has the prefix gets no second one, a
    // share turns from \\server into \\?\UNC\server, and a relative path is completed from the
    // current folder.
    const struct {
        std::string path;
        std::wstring system;
    } cases[] = {
        {"C:\\short\\name.zip", L"C:\\short\\name.zip"},
        {"C:\\" + folder + "\\name.zip", extended},
        {"C:/" + folder + "/name.zip", extended},
        {"C:\\x\\..\\" + folder + "\\.\\name.zip", extended},
        {"\\\\?\\C:\\" + folder + "\\name.zip", extended},
        {"\\\\server\\share\\" + folder + "\\name.zip",
         L"\\\\?\\UNC\\server\\share\\" + wideFolder + L"\\name.zip"},
        {folder + "\\name.zip", L"\\\\?\\" + here + wideFolder + L"\\name.zip"},
    };
    for (const auto& c : cases) EXPECT_EQ(win::SystemPath(c.path), c.system) << c.path;
}

TEST(WindowsProgramLocation, IsTheFolderOfTheRunningProgram) {
    wchar_t path[MAX_PATH];
    ASSERT_GT(::GetModuleFileNameW(nullptr, path, MAX_PATH), 0u);
    // The argument names a folder that does not hold this program, so the right answer cannot come
    // from it.
    const std::string folder = ProgramDirectory("elsewhere\\tarvex.exe");
    EXPECT_TRUE(FolderExists(folder));
    EXPECT_NE(folder.back(), '\\');
    // The check holds only while the test program is built under this file name.
    EXPECT_TRUE(PathExists(JoinPath(folder, "windows_platform_test.exe"))) << folder;
    // The default archive folder is a fixed path, while the help viewer's path depends on where
    // the program lies.
    EXPECT_EQ(DefaultArchiveFolder(), "c:\\wfwg\\apps\\qortam\\download");
    EXPECT_EQ(HelpViewerFile(), JoinPath(folder, "tarvex-gui\\tarvex-help.exe"));
}

}  // namespace
}  // namespace tarvex::test
