// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <QEvent>
#include <QObject>
#include <QWidget>

#include "ui/WindowFrame.h"

namespace tarvex::ui {
namespace {

// Qt has no flag for a border without caption that keeps its place: without a title hint it
// gives a window a dialog border but then places the window as if it had invisible resize
// borders. So the window is made frameless and gets its border when it is first shown: its
// native window exists then but is not yet on the screen. Its outer corner stays where Qt
// placed it (a window's position is its frame's) and its client area keeps its size; Qt takes
// the new frame margins from the WM_NCCALCSIZE that the frame change sends.
class SystemBorder final : public QObject {
public:
    SystemBorder(QWidget& window, LONG_PTR border) : QObject(&window), border_(border) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            Apply(reinterpret_cast<HWND>(static_cast<QWidget*>(watched)->winId()));
        return false;
    }

private:
    void Apply(HWND handle) const {
        const LONG_PTR style = ::GetWindowLongPtrW(handle, GWL_STYLE);
        if ((style & border_) == border_) return;  // shown before
        RECT outer{}, framed{};
        ::GetWindowRect(handle, &outer);
        ::GetClientRect(handle, &framed);
        ::AdjustWindowRectEx(&framed, static_cast<DWORD>(style | border_), FALSE,
                             static_cast<DWORD>(::GetWindowLongPtrW(handle, GWL_EXSTYLE)));
        ::SetWindowLongPtrW(handle, GWL_STYLE, style | border_);
        ::SetWindowPos(handle, nullptr, outer.left, outer.top, framed.right - framed.left,
                       framed.bottom - framed.top,
                       SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
    }

    const LONG_PTR border_;
};

}  // namespace

void GiveFrame(QWidget& window, Frame frame) {
    if (frame == Frame::Standard) return;
    window.setWindowFlags(window.windowType() | Qt::FramelessWindowHint);
    new SystemBorder(window, frame == Frame::Thin ? WS_BORDER : WS_DLGFRAME);
}

}  // namespace tarvex::ui
