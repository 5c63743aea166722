// SPDX-License-Identifier: GPL-3.0-or-later
#include <QWidget>
#include <QWindow>

#include "ui/KeepAbove.h"

namespace tarvex::ui {

bool KeptAbove(const QWidget& window) {
    return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void KeepAbove(QWidget& window, bool above) {
    // Only the window system is told: QWidget::setWindowFlags would make a new native window,
    // hidden and shown again, which loses the activation and the focus (and with it the blue).
    // The window stays where it is; only its place in the z-order changes.
    const Qt::WindowFlags flags = window.windowFlags().setFlag(Qt::WindowStaysOnTopHint, above);
    window.overrideWindowFlags(flags);
    if (QWindow* native = window.windowHandle()) native->setFlags(flags);
}

}  // namespace tarvex::ui

namespace tarvex::ui {

void BringToFront(QWidget& window) {
    window.raise();
    window.activateWindow();
}

}  // namespace tarvex::ui
