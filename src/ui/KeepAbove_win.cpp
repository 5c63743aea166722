// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <QWidget>
#include <QWindow>
#include <cmath>

#include "ui/KeepAbove.h"

namespace tarvex::ui {

bool KeptAbove(const QWidget& window) {
    if (window.windowHandle() == nullptr) return false;  // no native window yet
    const HWND handle = reinterpret_cast<HWND>(window.winId());
    return (::GetWindowLongPtrW(handle, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

void KeepAbove(QWidget& window, bool above) {
    // The window's outer rectangle in the system's pixels: placed and sized where it already is.
    const QRect outer = window.frameGeometry();
    const double scale = window.devicePixelRatioF();
    auto pixels = [scale](int value) { return static_cast<int>(std::lround(value * scale)); };
    ::SetWindowPos(reinterpret_cast<HWND>(window.winId()), above ? HWND_TOPMOST : HWND_NOTOPMOST,
                   pixels(outer.x()), pixels(outer.y()), pixels(outer.width()),
                   pixels(outer.height()), SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

}  // namespace tarvex::ui

namespace tarvex::ui {

void BringToFront(QWidget& window) {
    window.raise();
    window.activateWindow();
    // Qt's raise puts the window on top of this program's windows only. Windows gives the top of
    // the z-order and the foreground to a program that is not in front only while its input is
    // attached to the thread of the window in front (the later start that asked for the raise
    // has allowed it the foreground besides); so for the moment it is.
    const auto handle = reinterpret_cast<HWND>(window.winId());
    const HWND front = ::GetForegroundWindow();
    const DWORD frontThread = front != nullptr ? ::GetWindowThreadProcessId(front, nullptr) : 0;
    const DWORD ownThread = ::GetCurrentThreadId();
    const bool attached = frontThread != 0 && frontThread != ownThread &&
                          ::AttachThreadInput(ownThread, frontThread, TRUE);
    // HWND_TOP keeps a window that is kept on top among those kept on top.
    ::SetWindowPos(handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    ::BringWindowToTop(handle);
    ::SetForegroundWindow(handle);
    if (attached) ::AttachThreadInput(ownThread, frontThread, FALSE);
}

}  // namespace tarvex::ui
