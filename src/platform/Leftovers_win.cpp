// SPDX-License-Identifier: GPL-3.0-or-later
// TidyLeftovers on Windows: the hidden temporaries of a run that died. A claim there is an open
// handle, which the system closes with the process, so no claim is ever left to put back.
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/WinText.h"

namespace tarvex {
namespace {

// Whether the process `pid` may still be at work: it is running, or cannot be asked.
bool StillRuns(DWORD pid) {
    if (pid == ::GetCurrentProcessId()) return true;
    const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (process == nullptr) return ::GetLastError() != ERROR_INVALID_PARAMETER;  // no such process
    const bool running = ::WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    ::CloseHandle(process);
    return running;
}

// The process number in a temporary's name, ".NAME.tarvex-PID-N"; 0 when it is none.
DWORD PidOf(std::string_view name) {
    constexpr std::string_view kMarker = ".tarvex-";
    const std::size_t at = name.rfind(kMarker);
    if (at == std::string_view::npos) return 0;
    const std::string_view rest = name.substr(at + kMarker.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size() ||
        rest.find_first_not_of("0123456789-") != std::string_view::npos || dash > 9)
        return 0;
    DWORD pid = 0;
    for (const char digit : rest.substr(0, dash)) pid = pid * 10 + static_cast<DWORD>(digit - '0');
    return pid;
}

}  // namespace

void TidyLeftovers(const std::string& folder) {
    std::vector<std::wstring> temporaries;
    WIN32_FIND_DATAW entry{};
    HANDLE find = ::FindFirstFileExW(win::Widen(JoinPath(folder, ".*")).c_str(), FindExInfoBasic,
                                     &entry, FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) return;
    constexpr DWORD kNotPlain =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
    do {
        if (entry.dwFileAttributes & kNotPlain) continue;
        const DWORD pid = PidOf(win::Narrow(entry.cFileName));
        if (pid != 0 && !StillRuns(pid)) temporaries.emplace_back(entry.cFileName);
    } while (::FindNextFileW(find, &entry));
    ::FindClose(find);
    for (const std::wstring& name : temporaries)
        ::DeleteFileW(win::Widen(JoinPath(folder, win::Narrow(name))).c_str());
}

}  // namespace tarvex
