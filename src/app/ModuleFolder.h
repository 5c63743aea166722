// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tarvex::app {

// Windows only: the folder of the windows' module itself, where Qt's libraries and plugins lie
// beside it; Qt looks for its plugins beside the program file, a folder above.
QString ModuleFolder();

}  // namespace tarvex::app
