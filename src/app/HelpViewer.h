// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace tarvex::app {

// The help viewer's file, beside the program's real file. Needs a running Qt application.
std::string HelpViewer();

}  // namespace tarvex::app
