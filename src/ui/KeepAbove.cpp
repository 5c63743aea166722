// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/KeepAbove.h"

#include <QWidget>

namespace tarvex::ui {

bool KeptAbove(const QWidget& window) {
    return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void KeepAbove(QWidget& window, bool above) {
    // Changing a window's flags hides it (Qt keeps its position); shown again, it stands
    // exactly where it was, and only its place in the z-order has changed.
    const bool wasVisible = window.isVisible();
    const bool wasMinimized = window.isMinimized();
    window.setWindowFlag(Qt::WindowStaysOnTopHint, above);
    if (!wasVisible) return;
    if (wasMinimized)
        window.showMinimized();
    else
        window.show();
}

}  // namespace tarvex::ui
