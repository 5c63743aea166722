// SPDX-License-Identifier: GPL-3.0-or-later
// RaiseRequests on Windows: a manual-reset event in the session's own namespace, named after the
// terminal directory. Windows lets only a process that may take the foreground hand it on, so a
// later start (which the user has just started, in front) first allows it, then sets the event;
// the running program brings its window forward when it sees the event set.
#include <windows.h>

#include <cstdint>

#include "platform/RaiseRequests.h"
#include "platform/WinText.h"

namespace tarvex {
namespace {

// A kernel object's name holds no backslash and is at most MAX_PATH long, so the folder is
// named by a hash of its full path, case folded as the file system compares names.
std::wstring EventName(const std::string& folder) {
    std::wstring path = win::Widen(folder);
    wchar_t full[32768];
    const DWORD length = ::GetFullPathNameW(path.c_str(), 32768, full, nullptr);
    if (length > 0 && length < 32768) path.assign(full, length);
    while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
    ::CharUpperBuffW(path.data(), static_cast<DWORD>(path.size()));
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a, 64 bits
    for (const wchar_t c : path) {
        hash ^= static_cast<std::uint16_t>(c == L'/' ? L'\\' : c);
        hash *= 1099511628211ull;
    }
    wchar_t name[64];
    ::wsprintfW(name, L"Local\\TARVEX-raise-%08lX%08lX", static_cast<unsigned long>(hash >> 32),
                static_cast<unsigned long>(hash & 0xFFFFFFFFu));
    return name;
}

}  // namespace

RaiseRequests::RaiseRequests(const std::string& folder) {
    const HANDLE event = ::CreateEventW(nullptr, TRUE, FALSE, EventName(folder).c_str());
    if (event != nullptr) handle_ = reinterpret_cast<std::intptr_t>(event);
}

RaiseRequests::~RaiseRequests() {
    if (listened()) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

bool RaiseRequests::Take() {
    if (!listened()) return false;
    const auto event = reinterpret_cast<HANDLE>(handle_);
    if (::WaitForSingleObject(event, 0) != WAIT_OBJECT_0) return false;
    ::ResetEvent(event);
    return true;
}

bool HiddenStartsAskToBringToFront() {
    return false;
}

bool AskToBringToFront(const std::string& folder) {
    const HANDLE event = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, EventName(folder).c_str());
    if (event == nullptr) return false;
    // The running program may then take the foreground from this one, once.
    ::AllowSetForegroundWindow(ASFW_ANY);
    const bool sent = ::SetEvent(event) != 0;
    ::CloseHandle(event);
    return sent;
}

}  // namespace tarvex
