// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace tarvex::ui {

// Whether a top-level window stands above every window that is not itself kept on top.
bool KeptAbove(const QWidget& window);

// Keeps a top-level window above the others or releases it, leaving it exactly where it is and
// as large as it is: only its place in the z-order changes. On Windows this is the system's own
// call, SetWindowPos with HWND_TOPMOST or HWND_NOTOPMOST; elsewhere Qt's window flag.
void KeepAbove(QWidget& window, bool above);

// Brings a visible top-level window to the front: to the top of the z-order (of the windows kept
// on top, if it is one of them) and into the foreground, with the keyboard. Qt's raise and
// activation; on Windows, where Qt's raise leaves the window under another program's window in
// front, the system's own calls as well.
void BringToFront(QWidget& window);

}  // namespace tarvex::ui
