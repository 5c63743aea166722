// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowFrame.h"

#include <QWidget>

namespace tarvex::ui {

// The window manager draws no frame at all; the windows draw their own bevels.
void GiveFrame(QWidget& window, Frame frame) {
    window.setWindowFlags((frame == Frame::Dialog ? Qt::Dialog : Qt::Window) |
                          Qt::FramelessWindowHint);
}

}  // namespace tarvex::ui
