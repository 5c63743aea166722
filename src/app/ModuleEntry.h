// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace tarvex::app {

// The windowed run's module's entry point `name`, the module loaded from where the program's
// installation puts it; or null with the reason in `error`. The module stays loaded until the
// process ends: Qt's GUI in it runs to the last exit handler.
void* ModuleEntry(const char* name, std::string& error);

}  // namespace tarvex::app
