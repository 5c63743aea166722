// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "platform/ParentConsole.h"

namespace tarvex {
namespace {

// Points the C runtime's `stream` (stdout or stderr, whose Win32 handle is `which`) at the
// console. freopen does so on Windows; Wine's C runtime will not reopen a stream that never had
// a file, so there the stream takes on a new one on the console, as Microsoft's advice for
// windows programs has it (msvcrt's FILE is a plain structure).
void PointAtTheConsole(std::FILE* stream, DWORD which) {
    const HANDLE console =
        ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE) return;
    // For whatever writes to the standard handles themselves, and the programs this one starts.
    ::SetStdHandle(which, console);
    if (std::freopen("CONOUT$", "w", stream) != nullptr) return;
#ifndef _UCRT
    const int descriptor = ::_open_osfhandle(reinterpret_cast<std::intptr_t>(console), _O_TEXT);
    if (std::FILE* opened = descriptor >= 0 ? ::_fdopen(descriptor, "w") : nullptr)
        *stream = *opened;
#endif
}

}  // namespace

bool KeptAsItIs(void* handle) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
    switch (::GetFileType(handle)) {
        case FILE_TYPE_DISK:
        case FILE_TYPE_PIPE:
            return true;
        case FILE_TYPE_CHAR: {
            // NUL or a serial port; a handle of the console itself is written to as CONOUT$.
            DWORD mode = 0;
            return ::GetConsoleMode(handle, &mode) == 0;
        }
        default:
            return false;
    }
}

void UseTheParentsConsole() {
    // Asked first: once attached, the console's own handles would count as the console.
    const bool keepOutput = KeptAsItIs(::GetStdHandle(STD_OUTPUT_HANDLE));
    const bool keepErrors = KeptAsItIs(::GetStdHandle(STD_ERROR_HANDLE));
    if (keepOutput && keepErrors) return;
    // Without a console of the program that started this one (Explorer, the Task Scheduler)
    // nothing changes. Access is denied where this process has a console already, as under
    // Wine, which hands the parent's on.
    if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::GetLastError() != ERROR_ACCESS_DENIED) return;
    if (!keepOutput) PointAtTheConsole(stdout, STD_OUTPUT_HANDLE);
    if (!keepErrors) {
        PointAtTheConsole(stderr, STD_ERROR_HANDLE);
        std::setvbuf(stderr, nullptr, _IONBF, 0);
    }
}

}  // namespace tarvex
