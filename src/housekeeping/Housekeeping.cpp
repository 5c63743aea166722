// SPDX-License-Identifier: GPL-3.0-or-later
#include "housekeeping/Housekeeping.h"

#include <iostream>

#include "housekeeping/ConfigurationSummary.h"
#include "housekeeping/MessageFile.h"

namespace tarvex {

Housekeeping::Housekeeping(Settings& settings, Clock& clock, WindowSystem& windows,
                           InfoViewer& viewer)
    : settings_(settings),
      clock_(clock),
      windows_(windows),
      viewer_(viewer),
      fileActions_(settings, clock, std::cerr) {}

std::string Housekeeping::NewMessageFileName(const std::string& folder,
                                             const std::string& extension, int dayOffset) {
    return tarvex::NewMessageFileName(clock_, folder, extension, dayOffset);
}

void Housekeeping::ShowConfiguration() {
    windows_.ShowMessage(ConfigurationSummaryText(settings_));
}

}  // namespace tarvex
