// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

namespace tarvex {
class WindowState;
}

namespace tarvex::ui {

// Renders what the program decided about a window onto its top-level widget: shown or
// hidden, enabled, minimized, and each request to bring it to the front. The user restoring a
// minimized window is written back into the state. A window enabled again gives the focus
// back to the control that had it when it was disabled.
class WindowStateView {
public:
    WindowStateView(QWidget* window, WindowState& state);

    void Render();
    // The widget's own window state changed (the user restored or minimized it).
    void WindowStateChanged();

private:
    QWidget* window_;
    WindowState& state_;
    QPointer<QWidget> focusWhenDisabled_;
    bool fontsFitted_ = false;
    int raisesDone_;
};

}  // namespace tarvex::ui
