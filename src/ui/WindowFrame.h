// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QPoint>

class QWidget;

namespace tarvex::ui {

// The frame a top-level window has around its client area.
enum class Frame {
    Thin,      // a thin fixed border, no caption: the main window, the text viewer
    Dialog,    // a dialog's double border, no caption: the setup dialog
    Standard,  // the window system's own frame with a title bar: the about box
};

// Gives a top-level window that is not yet shown its frame on this system, and places it with
// the outer corner of that frame at `outerCorner`. A frame without caption has no system menu
// and no minimize or maximize box either.
void GiveFrame(QWidget& window, Frame frame, QPoint outerCorner);

// The border this system draws around the client area of a window with `frame` that the
// program places itself; none where the window manager draws it (whose size the program cannot
// know before the window is shown).
QMargins FrameMargins(Frame frame);

}  // namespace tarvex::ui
