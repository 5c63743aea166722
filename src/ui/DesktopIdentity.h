// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// How the desktop knows a program's windows, for tarvex and tarvex-help alike: Qt Gui only.
namespace tarvex::ui {

// The 32 x 32 program icon, the picture every size is drawn from.
inline constexpr const char* kProgramIconPath = ":/tarvex/tarvex.png";

// The program icon in every size the build holds, 16 to 256 pixels, so that a title bar, a task
// bar and a task switcher each find one drawn for them rather than one scaled blurred.
QIcon ProgramIcon();

// Names the running program `name` to the desktop, which then finds its menu entry
// `name`.desktop for its windows: on X11 both halves of every window's WM_CLASS are `name`,
// whatever file the program was started as; on Wayland its app id is `name`. Every window gets
// the program icon. Call it once the QGuiApplication exists and before its first window.
void NameTheApplication(const char* name);

}  // namespace tarvex::ui
