// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/SystemFiles.h"
#include "support/NamesAndAttributes.h"
#include "support/TempDir.h"

namespace tarvex::test {
namespace {

// The Linux path of a Windows one, where the program runs under Wine; empty elsewhere.
std::string UnixPathOf(const std::string& path) {
    using UnixName = char*(CDECL*)(LPCWSTR);
    const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixName) return {};
    char* name = unixName(NativePath(path).wstring().c_str());
    if (!name) return {};
    std::string unix(name);
    ::HeapFree(::GetProcessHeap(), 0, name);
    return unix;
}

// Starts a Linux program from under Wine, which can neither wait for its end nor tell its exit
// status; false when it could not be started.
bool StartUnix(std::wstring command) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process))
        return false;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

std::wstring Quoted(const std::string& unixPath) {
    return L"\"" + NativePath(unixPath).wstring() + L"\"";
}

}  // namespace

void SetReadOnly(const std::string& path, bool readOnly) {
    const std::wstring native = NativePath(path).wstring();
    const DWORD attributes = ::GetFileAttributesW(native.c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << path;
    DWORD wanted =
        readOnly ? attributes | FILE_ATTRIBUTE_READONLY : attributes & ~FILE_ATTRIBUTE_READONLY;
    if (wanted == 0) wanted = FILE_ATTRIBUTE_NORMAL;
    ASSERT_TRUE(::SetFileAttributesW(native.c_str(), wanted)) << path;
}

bool IsReadOnly(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(NativePath(path).wstring().c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

std::optional<std::string> WriteCaseTwin(const std::string& path, std::string_view bytes) {
    // Written under a name of its own, then renamed by Linux's mv, which sees letter case.
    const std::string staged = path + ".twin";
    WriteFile(staged, bytes);
    const std::string from = UnixPathOf(staged);
    const std::string folder = UnixPathOf(path.substr(0, path.find_last_of('\\')));
    if (from.empty() || folder.empty())
        return "only under Wine can this system hold two names that differ only in letter case";
    const std::string to = folder + "/" + path.substr(path.find_last_of('\\') + 1);
    // Gone from its own name once mv has put it in place.
    if (!StartUnix(L"/bin/mv -f " + Quoted(from) + L" " + Quoted(to)))
        return "cannot start Linux's mv";
    for (int i = 0; i < 3000 && PathExists(staged); ++i) ::Sleep(10);
    if (PathExists(staged)) {
        ::DeleteFileW(NativePath(staged).wstring().c_str());
        return "Linux's mv did not put " + to + " in place";
    }
    return std::nullopt;
}

// Windows, and Wine on any folder, take names without regard to letter case.
CaseBlindFolder::CaseBlindFolder(std::string folder) : folder_(std::move(folder)) {
    MakeFolder(folder_);
    ready_ = true;
}

CaseBlindFolder::~CaseBlindFolder() = default;

}  // namespace tarvex::test
