// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/WindowState.h"
#include "platform/WindowSystem.h"
#include "settings/Settings.h"
#include "settings/SetupDialogModel.h"

namespace tarvex {

// The text of the first-run message box.
inline constexpr const char* kFirstRunMessage =
    "Tarvex.ini file not found!\r\nNow writing a new .INI file\r\nwith Your next choices ....\r\n";
// The text of the message box shown when the settings file cannot be written.
inline constexpr const char* kWriteErrorMessage =
    "Cant write the .INI file!\n\r\n\rCheck your configuration\n\r\n\r";

// The first-run default archive folder: the Windows one on Windows; elsewhere that path could
// never exist, so the user's download folder stands in.
std::string DefaultMovedPath();

// Reads the stored fields of a settings file into `settings`, in file order, each stored before
// the next is read; false at the first number that cannot be read (always so for a missing file).
bool ReadSettingsFile(const std::string& path, Settings& settings);

// Moves the whole settings record between memory and Tarvex.ini.
class SettingsStore {
public:
    SettingsStore(Settings& settings, SetupDialogSlot& setupDialog, WindowState& mainWindow,
                  WindowSystem& windows)
        : settings_(settings),
          setupDialog_(setupDialog),
          mainWindow_(mainWindow),
          windows_(windows) {}

    // Reads every stored field. When a number cannot be read (a missing file fails at once),
    // tells the user, puts the defaults into the record and the setup dialog, disables the
    // main window and shows the dialog with Cancel disabled. Returns true on that first-run path.
    bool LoadSettings();

    // Writes every stored field, the day limits from the setup dialog's fields (the dialog
    // must exist). A failed write is reported and ends the program; returns false then
    // (only a test's window system lets the call return).
    bool SaveSettings();

private:
    void FirstRun();

    Settings& settings_;
    SetupDialogSlot& setupDialog_;
    WindowState& mainWindow_;
    WindowSystem& windows_;
};

}  // namespace tarvex
