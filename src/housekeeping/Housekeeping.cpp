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

void Housekeeping::TidyLeftovers() {
    for (const std::string* folder :
         {&settings_.DecodePath, &settings_.OldPath, &settings_.MailPath, &settings_.MovedPath,
          &settings_.ProgramDir})
        if (!folder->empty()) tarvex::TidyLeftovers(*folder);
}

std::optional<std::string> Housekeeping::UntrustedForRoot() const {
    for (const std::string& path :
         {IniFilePath(settings_), settings_.ProgramDir, settings_.DecodePath, settings_.OldPath,
          JoinPath(settings_.ProgramDir, "mail"), settings_.MailPath, settings_.MovedPath})
        if (!path.empty())
            if (auto why = WritableByOthers(path)) return why;
    return std::nullopt;
}

Housekeeping::~Housekeeping() {
    if (guarding_) tarvex::GuardFolders({});
}

void Housekeeping::GuardFolders() {
    tarvex::GuardFolders({settings_.ProgramDir, settings_.MovedPath});
    guarding_ = true;
}

void Housekeeping::ShowConfiguration() {
    windows_.ShowMessage(ConfigurationSummaryText(settings_));
}

}  // namespace tarvex
