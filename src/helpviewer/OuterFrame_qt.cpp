// SPDX-License-Identifier: GPL-3.0-or-later
#include <QWidget>

#include "helpviewer/OuterFrame.h"

namespace tarvex {

// Qt takes the frame from the window manager's _NET_FRAME_EXTENTS.
QRect OuterFrame(const QWidget& window) {
    return window.frameGeometry();
}

}  // namespace tarvex
