// SPDX-License-Identifier: GPL-3.0-or-later
#include <QWidget>

#include "ui/WindowFrame.h"

namespace tarvex::ui {

// Window managers draw no thin or dialog border of their own, so the windows without caption
// get no frame from them at all and draw their own bevels.
void GiveFrame(QWidget& window, Frame frame, QPoint outerCorner) {
    if (frame != Frame::Standard)
        window.setWindowFlags(window.windowType() | Qt::FramelessWindowHint);
    window.move(outerCorner);  // a window's position is its frame's
}

QMargins FrameMargins(Frame) {
    return {};
}

}  // namespace tarvex::ui
