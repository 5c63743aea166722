// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/Program.h"
#include "platform/Ascii.h"
#include "platform/ProgramLocation.h"
#include "platform/Translation.h"

namespace tarvex {

// Falls back to the first-run path when the store cannot read the settings, at start-up and again
// when SaveSetup() reads back what it wrote. FirstRun() may end the run, so callers test Ended()
// before going on.
void Program::LoadSettings() {
    if (!store.LoadSettings()) FirstRun();
}

void Program::FirstRun() {
    windows_.ShowMessage(FirstRunMessage());
    if (Ended()) return;
    SetFirstRunDefaults(settings);
    OpenSetup();
    // There is no file to cancel back to: Cancel stays disabled until a save.
    setupDialog.Get().SetEnabled(SetupControl::VSElastic2, false);
}

// The one way into the setup dialog: the record loaded into it, the main window disabled and
// the dialog shown.
void Program::OpenSetup() {
    SetupDialogModel& dialog = setupDialog.Get();
    dialog.Load();
    mainWindow.window.SetEnabled(false);
    dialog.window.SetVisible(true);
}

void Program::SaveSetup() {
    SetupDialogModel& dialog = setupDialog.Get();
    if (settings.RunMode < 0) {
        windows_.ShowMessage(
            Fill(Tr("Please set the Mode of Work %1"), {std::to_string(dialog.ComboIndex())}));
        return;
    }
    if (settings.YourCall.empty() || EqualIgnoringAsciiCase(settings.YourCall, "NOCALL")) {
        windows_.Beep();
        windows_.ShowMessage(Tr("Please Set Your CallSign"));
        return;
    }
    if (const FileStatus saved = store.SaveSettings(dialog.SettingsToSave()); !saved) {
        // The box names neither the file nor the reason; standard error does.
        errors_.Tell(Priority::Error, Fill(Tr("tarvex: could not save the settings in %1: %2"),
                                           {IniFilePath(settings), saved.reason()}));
        windows_.ShowMessage(WriteErrorMessage());
        return EndRun(ExitStatus::Failed);  // a save that failed is no success
    }
    windows_.ProcessPendingEvents();
    LoadSettings();
    if (Ended()) return;
    // The archive folder chosen now is guarded as the start-up run guarded the one before.
    if (RunsWithRootRights() && !GuardedForRoot()) return;

    dialog.SetEnabled(SetupControl::VSElastic2, true);
    mainWindow.window.SetEnabled(true);
    mainWindow.window.Raise();
    setupDialog.Close();
    housekeeping.ScanArchives();
}

void Program::CancelSetup() {
    mainWindow.window.SetEnabled(true);
    setupDialog.Close();
}

}  // namespace tarvex
