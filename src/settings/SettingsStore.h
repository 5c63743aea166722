// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/FileSystem.h"
#include "settings/Settings.h"

namespace tarvex {

// Reads the stored fields of a settings file into `settings`, in file order, each stored before
// the next is read; false at the first number that cannot be read (always so for a missing file).
// The file is read through `files`.
bool ReadSettingsFile(const std::string& path, Settings& settings,
                      const FileSystem& files = SystemFiles());

// Moves the whole settings record between memory and Tarvex.ini, and does nothing else.
class SettingsStore {
public:
    explicit SettingsStore(Settings& settings) : settings_(settings) {}

    // Reads every stored field as ReadSettingsFile does; false when a number cannot be read
    // (a missing file fails at once).
    bool LoadSettings();

    // Writes every stored field of `record` into this store's Tarvex.ini, in one replacement of
    // the file: a failed save leaves the old file whole.
    FileStatus SaveSettings(const Settings& record) const;

private:
    Settings& settings_;
};

}  // namespace tarvex
