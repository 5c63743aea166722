// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProgramLocation.h"

#include "platform/FileSystem.h"

namespace tarvex {

// Uses ProgramFileFolder because ProgramDirectory may be the folder of a link.
std::string HelpViewerFile() {
    return JoinPath(ProgramFileFolder(), kHelpViewerName);
}

}  // namespace tarvex
