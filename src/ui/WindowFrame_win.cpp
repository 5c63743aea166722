// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <QWidget>

#include "ui/WindowFrame.h"

namespace tarvex::ui {

// Without a title hint Qt makes a popup window with a dialog border (WS_POPUP | WS_DLGFRAME) and
// takes its frame margins from the window's style as it is, so the client area stays the
// widget's geometry. The thin border is that window with WS_DLGFRAME swapped for WS_BORDER.
void GiveFrame(QWidget& window, Frame frame) {
    window.setWindowFlags((frame == Frame::Dialog ? Qt::Dialog : Qt::Window) |
                          Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    if (frame != Frame::Thin) return;
    const HWND handle = reinterpret_cast<HWND>(window.winId());
    const LONG_PTR style = ::GetWindowLongPtrW(handle, GWL_STYLE);
    ::SetWindowLongPtrW(handle, GWL_STYLE, (style & ~LONG_PTR{WS_DLGFRAME}) | WS_BORDER);
    ::SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace tarvex::ui
