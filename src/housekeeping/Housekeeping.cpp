// SPDX-License-Identifier: GPL-3.0-or-later
#include "housekeeping/Housekeeping.h"

#include "housekeeping/ConfigurationSummary.h"
#include "housekeeping/MessageFile.h"

namespace tarvex {

Housekeeping::Housekeeping(Settings& settings, Clock& clock, WindowSystem& windows,
                           InfoViewer& viewer)
    : settings_(settings), clock_(clock), windows_(windows), viewer_(viewer) {}

std::string Housekeeping::NewMessageFileName(const std::string& folder,
                                             const std::string& extension, int dayOffset) {
    return tarvex::NewMessageFileName(clock_, folder, extension, dayOffset);
}

void Housekeeping::TidyLeftovers() {
    for (const std::string* folder :
         {&settings_.DecodePath, &settings_.OldPath, &settings_.MailPath, &settings_.MovedPath,
          &settings_.ProgramDir})
        if (!folder->empty()) tarvex::TidyLeftovers(*folder);
}

void Housekeeping::ShowConfiguration() {
    windows_.ShowMessage(ConfigurationSummaryText(settings_));
}

}  // namespace tarvex
