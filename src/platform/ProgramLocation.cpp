// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProgramLocation.h"

#include <cstdlib>

#include "platform/FileSystem.h"
#include "platform/SystemFiles.h"

namespace tarvex {

// Tells whether windows can be tried and where the help viewer lies; an empty QT_QPA_PLATFORM
// counts as unset, leaving the decision to the display.
bool WindowsCanStart() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return DisplayAvailable() || (platform != nullptr && *platform != '\0');
}

std::string HelpViewerFile() {
#ifdef _WIN32
    return JoinPath(JoinPath(ProgramFileFolder(), kWindowsFilesFolder), kHelpViewerName);
#else
    // Relative to the current folder when ProgramFileFolder falls back to ".".
    return JoinPath(ProgramFileFolder(), kHelpViewerName);
#endif
}

}  // namespace tarvex
