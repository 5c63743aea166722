// SPDX-License-Identifier: GPL-3.0-or-later
// window_probe: tells the Windows program's tests what the system itself knows of a window,
// found by its exact title, one answer on standard output.
//   window_probe enabled TITLE     1 or 0: whether the window takes input
//   window_probe rect TITLE        its outer rectangle: left top right bottom
//   window_probe iconic TITLE      1 or 0: whether it is minimized
//   window_probe topmost TITLE     1 or 0: whether it stays on top of other windows
//   window_probe foreground        the title of the window in front
//   window_probe above A B         1 or 0: whether window A stands above window B in the z-order
// Ends with status 1 when no such window exists.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Title(HWND window) {
    wchar_t title[256] = {};
    ::GetWindowTextW(window, title, 256);
    char bytes[1024] = {};
    ::WideCharToMultiByte(CP_UTF8, 0, title, -1, bytes, sizeof bytes, nullptr, nullptr);
    return bytes;
}

HWND Find(const char* title) {
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, title, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, title, -1, wide.data(), length);
    return ::FindWindowW(nullptr, wide.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "foreground" && argc == 2) {
        const HWND front = ::GetForegroundWindow();
        if (front == nullptr) return 1;
        std::printf("%s\n", Title(front).c_str());
        return 0;
    }
    if (command == "above" && argc == 4) {
        const HWND upper = Find(argv[2]);
        const HWND lower = Find(argv[3]);
        if (upper == nullptr || lower == nullptr) return 1;
        // The top-level windows from the top of the z-order down: which of the two comes first.
        for (HWND window = ::GetTopWindow(nullptr); window != nullptr;
             window = ::GetWindow(window, GW_HWNDNEXT)) {
            if (window == upper || window == lower) {
                std::printf("%d\n", window == upper ? 1 : 0);
                return 0;
            }
        }
        return 1;
    }
    if ((command == "enabled" || command == "iconic" || command == "topmost" ||
         command == "rect") &&
        argc == 3) {
        const HWND window = Find(argv[2]);
        if (window == nullptr) return 1;
        if (command == "enabled") {
            std::printf("%d\n", ::IsWindowEnabled(window) ? 1 : 0);
        } else if (command == "iconic") {
            std::printf("%d\n", ::IsIconic(window) ? 1 : 0);
        } else if (command == "topmost") {
            const LONG_PTR style = ::GetWindowLongPtrW(window, GWL_EXSTYLE);
            std::printf("%d\n", (style & WS_EX_TOPMOST) != 0 ? 1 : 0);
        } else {
            RECT outer{};
            ::GetWindowRect(window, &outer);
            std::printf("%ld %ld %ld %ld\n", outer.left, outer.top, outer.right, outer.bottom);
        }
        return 0;
    }
    std::fprintf(
        stderr, "usage: window_probe enabled|iconic|topmost|rect TITLE | foreground | above A B\n");
    return 2;
}
