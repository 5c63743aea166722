// SPDX-License-Identifier: GPL-3.0-or-later
// console_host: starts a program as the Command Prompt starts a windows program typed in it, and
// tells what the program printed there. It has a console of its own, starts PROGRAM in it with
// the arguments and without standard handles (the system gives a windows program none), waits
// for it, and writes the console's text, one line per console row with its trailing blanks
// trimmed, on its own standard output; its exit status is the program's.
//   console_host PROGRAM [ARGUMENTS...]
#include <windows.h>

#include <string>

namespace {

std::wstring Quoted(const wchar_t* argument) {
    return std::wstring(L"\"") + argument + L"\"";
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    // Where the text goes, before the new console takes over the standard handles.
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    ::FreeConsole();
    if (!::AllocConsole()) return 125;
    std::wstring command = Quoted(argv[1]);
    for (int i = 2; i < argc; ++i) command += L" " + Quoted(argv[i]);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;  // and every one of them null
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &start, &process))
        return 126;
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 127;
    ::GetExitCodeProcess(process.hProcess, &status);

    const HANDLE console =
        ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!::GetConsoleScreenBufferInfo(console, &info)) return 125;
    std::string text;
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
        std::wstring line(static_cast<std::size_t>(info.dwSize.X), L' ');
        DWORD read = 0;
        ::ReadConsoleOutputCharacterW(console, line.data(), static_cast<DWORD>(line.size()),
                                      COORD{0, row}, &read);
        line.resize(read);
        while (!line.empty() && line.back() == L' ') line.pop_back();
        const int bytes = ::WideCharToMultiByte(
            CP_UTF8, 0, line.data(), static_cast<int>(line.size()), nullptr, 0, nullptr, nullptr);
        std::string utf8(static_cast<std::size_t>(bytes), '\0');
        ::WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), utf8.data(),
                              bytes, nullptr, nullptr);
        text += utf8 + "\n";
    }
    DWORD written = 0;
    ::WriteFile(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    return static_cast<int>(status);
}
