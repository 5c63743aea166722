// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

class QWidget;

namespace tarvex {

// The outer frame of a top-level window as the window system has it, in Qt's coordinates: on
// Windows the system's own window rectangle (the visible frame where the desktop window manager
// tells it), which Qt's frameGeometry() misses by a frame margin where Wine draws the frame;
// elsewhere, and before the window is shown, Qt's frameGeometry().
QRect OuterFrame(const QWidget& window);

}  // namespace tarvex
