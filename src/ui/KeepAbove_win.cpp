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
