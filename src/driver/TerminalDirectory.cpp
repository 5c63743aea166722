// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/TerminalDirectory.h"

#include "platform/FileSystem.h"
#include "platform/Translation.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"

namespace tarvex {

std::optional<std::string> NotATerminalDirectory(const std::string& programDir) {
    Settings settings;
    DerivePaths(settings, programDir);
    if (ReadSettingsFile(IniFilePath(settings), settings)) return std::nullopt;
    // The save makes a new file there and renames it over the old one.
    // Asked before any program, and its file system, is made.
    const FileStatus writable = SystemFiles().CanCreateFilesIn(programDir);
    if (writable) return std::nullopt;
    return Fill(Tr("tarvex: %1 is not a terminal directory: it holds no readable Tarvex.ini, and "
                   "none can be saved there (%2). Set up your terminal's directory DIR once with "
                   "tarvex-setup DIR, then start TARVEX through the link it makes there (cd DIR "
                   "&& ./tarvex) or from its menu entry"),
                {programDir, writable.reason()});
}

}  // namespace tarvex
