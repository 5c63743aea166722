// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace tarvex::ui {

// Makes `window` the active window with the keyboard, when it is shown and enabled, also after
// another program had the keyboard: on X the focus is set at the server's current time, since
// without a window manager the server ignores a request stamped with the older time of the
// last event this program saw.
void GiveKeyboardTo(QWidget* window);

}  // namespace tarvex::ui
