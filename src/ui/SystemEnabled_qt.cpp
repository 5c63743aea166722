// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SystemEnabled.h"

namespace tarvex::ui {

// X11 and Wayland keep no enabled state of a window: Qt refuses the input itself and tells
// assistive tools through its accessibility bridge.
void SetEnabledForTheSystem(QWidget&, bool) {}

}  // namespace tarvex::ui
