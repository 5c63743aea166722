// SPDX-License-Identifier: GPL-3.0-or-later
#include "housekeeping/Housekeeping.h"

#include "housekeeping/ConfigurationSummary.h"
#include "housekeeping/MessageFile.h"

namespace tarvex {

Housekeeping::Housekeeping(Settings& settings, Clock& clock, const FileSystem& files,
                           WindowSystem& windows, InfoViewer& viewer, PassActions& actions)
    : SSFile1(files),
      deletionPool(DefaultDeletionPool(files)),
      settings_(settings),
      clock_(clock),
      files_(files),
      windows_(windows),
      viewer_(viewer),
      actions_(&actions) {}

std::optional<std::string> Housekeeping::NewMessageFileName(const std::string& folder,
                                                            const std::string& extension,
                                                            int dayOffset) {
    return tarvex::NewMessageFileName(clock_, files_, folder, extension, dayOffset);
}

void Housekeeping::TidyLeftovers() {
    // A leftover that cannot be tidied stays for a later run, and is told as a failed operation.
    const auto tidy = [this](const std::string& folder) {
        for (const FileStatus& failure : files_.TidyLeftovers(folder))
            actions_->CouldNotTidy(failure);
    };
    // Temporaries are made in the mail folder, MovedPath and the program folder, claims in
    // 7decode. Every run tidies all four, whatever its switches: a claim left for a run that
    // moves or converts would stay hidden for as long as those passes are switched off.
    for (const std::string* folder :
         {&settings_.MailPath, &settings_.MovedPath, &settings_.ProgramDir, &settings_.DecodePath})
        if (!folder->empty()) tidy(*folder);
}

std::optional<std::string> Housekeeping::UntrustedForRoot() const {
    for (const std::string& path : {IniFilePath(settings_), settings_.DecodePath, settings_.OldPath,
                                    TerminalPath(settings_.ProgramDir, "mail"), settings_.MailPath})
        if (!path.empty())
            if (auto why = files_.WritableByOthers(path)) return why;
    return std::nullopt;
}

Housekeeping::~Housekeeping() {
    if (guarding_) files_.GuardFolders({});
}

FileStatus Housekeeping::GuardFolders() {
    guarding_ = true;
    return files_.GuardFolders({settings_.ProgramDir, settings_.MovedPath});
}

void Housekeeping::ShowConfiguration() {
    windows_.ShowMessage(ConfigurationSummaryText(settings_));
}

}  // namespace tarvex
