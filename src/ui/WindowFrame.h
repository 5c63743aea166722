// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace tarvex::ui {

// The frames of the windows without a title bar (the about box has the system's standard one).
enum class Frame {
    Thin,    // a thin fixed border: the main window, the text viewer
    Dialog,  // a dialog's double border: the setup dialog
};

// Gives a top-level window its frame on this system, without caption, system menu or minimize
// and maximize boxes; its client area keeps its size and place. Call before the window is shown.
void GiveFrame(QWidget& window, Frame frame);

}  // namespace tarvex::ui
