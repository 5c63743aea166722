// SPDX-License-Identifier: GPL-3.0-or-later
// Which standard streams a windows program typed in a console points at that console: only
// those the user has not redirected.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/ParentConsole.h"
#include "support/TempDir.h"

namespace tarvex::test {
namespace {

// Checks KeptAsItIs on one handle of each kind a standard stream can have: a file, a pipe and the
// NUL device count as redirected and are kept, while null and the invalid handle are not.
TEST(WindowsParentConsole, ARedirectedStreamIsKeptAndAMissingOneIsNot) {
    TempDir dir;
    const HANDLE file = ::CreateFileW(NativePath(dir / "out.txt").c_str(), GENERIC_WRITE, 0,
                                      nullptr, CREATE_ALWAYS, 0, nullptr);
    // CreateFileW reports failure as INVALID_HANDLE_VALUE, not as null. Unnoticed, a failed open
    // would turn this row into the last one of the table.
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    HANDLE pipeRead = nullptr, pipeWrite = nullptr;
    ASSERT_TRUE(::CreatePipe(&pipeRead, &pipeWrite, nullptr, 0));
    const HANDLE nul = ::CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(nul, INVALID_HANDLE_VALUE);
    const struct {
        const char* what;
        HANDLE handle;
        bool kept;
    } cases[] = {
        {"a file (> out.txt)", file, true},
        {"a pipe (| more)", pipeWrite, true},
        {"the NUL device (> NUL)", nul, true},
        {"none, as a windows program gets from the Command Prompt", nullptr, false},
        {"an invalid handle", INVALID_HANDLE_VALUE, false},
    };
    for (const auto& stream : cases)
        EXPECT_EQ(KeptAsItIs(stream.handle), stream.kept) << stream.what;
    // The file was opened without sharing, so it cannot be deleted until this handle is closed.
    for (HANDLE handle : {file, pipeRead, pipeWrite, nul}) ::CloseHandle(handle);
}

}  // namespace
}  // namespace tarvex::test
