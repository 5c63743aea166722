// SPDX-License-Identifier: GPL-3.0-or-later
#include <dwmapi.h>
#include <windows.h>

#include <QWidget>
#include <QWindow>
#include <cmath>

#include "helpviewer/OuterFrame.h"

namespace tarvex {

QRect OuterFrame(const QWidget& window) {
    if (window.windowHandle() == nullptr || !window.isVisible()) return window.frameGeometry();
    const auto handle = reinterpret_cast<HWND>(window.winId());
    RECT outer{};
    // Windows 10 and 11 draw the frame thinner than the window rectangle, whose invisible
    // borders are for resizing; the desktop window manager knows the visible one.
    if (::DwmGetWindowAttribute(handle, DWMWA_EXTENDED_FRAME_BOUNDS, &outer, sizeof outer) !=
            S_OK &&
        !::GetWindowRect(handle, &outer))
        return window.frameGeometry();
    const double scale = window.devicePixelRatioF();
    const auto logical = [scale](LONG value) {
        return static_cast<int>(std::lround(value / scale));
    };
    return QRect(QPoint(logical(outer.left), logical(outer.top)),
                 QPoint(logical(outer.right) - 1, logical(outer.bottom) - 1));
}

}  // namespace tarvex
