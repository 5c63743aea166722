// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tarvex::ui {

// Gives screen readers what Qt cannot tell of the program's own widgets: the painted panels
// (AccessiblePanel) and the four windows, which are plain widgets to Qt, as a window or a
// dialog. Once is enough; later calls do nothing.
void InstallAccessibleInterfaces();

}  // namespace tarvex::ui
