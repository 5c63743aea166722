// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <QWidget>

#include "ui/SystemEnabled.h"

namespace tarvex::ui {

void SetEnabledForTheSystem(QWidget& window, bool enabled) {
    // A disabled window takes no clicks and cannot be activated until it is enabled again.
    ::EnableWindow(reinterpret_cast<HWND>(window.winId()), enabled ? TRUE : FALSE);
}

}  // namespace tarvex::ui
