// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <cmath>

#include "ui/WindowFrame.h"

namespace tarvex::ui {
namespace {

LONG_PTR BorderStyle(Frame frame) {
    switch (frame) {
        case Frame::Thin:
            return WS_BORDER;
        case Frame::Dialog:
            return WS_DLGFRAME;
        case Frame::Standard:
            break;
    }
    return 0;
}

// Qt has no flag for a border without caption that keeps its place: without a title hint it
// gives a window a dialog border but then places the window as if it had invisible resize
// borders. So such a window is made frameless and gets its border when it is first shown: its
// native window exists then but is not yet on the screen. Qt takes the new frame margins from
// the WM_NCCALCSIZE that the frame change sends. And Qt places even its own frames a few pixels
// off where the system has no invisible borders; so every window's outer corner is put where
// the program placed it, in the system's own window rectangle, as it is first shown.
class SystemFrame final : public QObject {
public:
    SystemFrame(QWidget& window, LONG_PTR border, QPoint outerCorner)
        : QObject(&window), border_(border), outerCorner_(outerCorner) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !placed_) {
            placed_ = true;
            auto* window = static_cast<QWidget*>(watched);
            const auto handle = reinterpret_cast<HWND>(window->winId());
            const double scale = window->devicePixelRatioF();
            if (border_ != 0) AddBorder(handle);
            Place(handle, scale);
            // Qt places the window once more as it finishes showing it.
            QMetaObject::invokeMethod(
                this, [this, handle, scale] { Place(handle, scale); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void AddBorder(HWND handle) const {
        const LONG_PTR style = ::GetWindowLongPtrW(handle, GWL_STYLE);
        if ((style & border_) == border_) return;
        // The client area keeps its size; the border goes around it.
        RECT framed{};
        ::GetClientRect(handle, &framed);
        ::AdjustWindowRectEx(&framed, static_cast<DWORD>(style | border_), FALSE,
                             static_cast<DWORD>(::GetWindowLongPtrW(handle, GWL_EXSTYLE)));
        ::SetWindowLongPtrW(handle, GWL_STYLE, style | border_);
        ::SetWindowPos(
            handle, nullptr, 0, 0, framed.right - framed.left, framed.bottom - framed.top,
            SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
    }

    // Puts the outer corner, in the system's own window rectangle, where the program placed it.
    void Place(HWND handle, double scale) const {
        const auto pixels = [scale](int value) {
            return static_cast<LONG>(std::lround(value * scale));
        };
        RECT outer{};
        ::GetWindowRect(handle, &outer);
        if (outer.left == pixels(outerCorner_.x()) && outer.top == pixels(outerCorner_.y())) return;
        ::SetWindowPos(handle, nullptr, pixels(outerCorner_.x()), pixels(outerCorner_.y()), 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
    }

    const LONG_PTR border_;
    const QPoint outerCorner_;
    bool placed_ = false;
};

}  // namespace

void GiveFrame(QWidget& window, Frame frame, QPoint outerCorner) {
    if (frame != Frame::Standard)
        window.setWindowFlags(window.windowType() | Qt::FramelessWindowHint);
    window.move(outerCorner);
    new SystemFrame(window, BorderStyle(frame), outerCorner);
}

QMargins FrameMargins(Frame frame) {
    if (frame == Frame::Standard) return {};  // Qt's own frame, placed by its corner alone
    RECT outer{0, 0, 0, 0};
    ::AdjustWindowRectEx(&outer, static_cast<DWORD>(WS_POPUP | BorderStyle(frame)), FALSE, 0);
    return {static_cast<int>(-outer.left), static_cast<int>(-outer.top),
            static_cast<int>(outer.right), static_cast<int>(outer.bottom)};
}

}  // namespace tarvex::ui
