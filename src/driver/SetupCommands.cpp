// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/Program.h"
#include "platform/Ascii.h"
#include "platform/ProgramLocation.h"

namespace tarvex {

void Program::OpenSetup() {
    SetupDialogModel& dialog = setupDialog.Get();
    auto box = [&](SetupBox which, Switch value) { dialog.SetChecked(which, value != 0); };
    dialog.SetText(SetupField::Txt_SplitPattern, settings.SplitPattern);
    box(SetupBox::Chk3D_Inf2Msg, settings.Info2Message);
    box(SetupBox::Chk3D_KillInfo, settings.KillInfo);
    dialog.SetText(SetupField::Txt_InfPattern, settings.InfoPattern);
    box(SetupBox::Chk3D_KillUnDecoded, settings.KillUnDecoded);
    box(SetupBox::Chk3D_KillDecoded, settings.KillDecoded);
    dialog.SetText(SetupField::Txt_ArcPath, settings.MovedPath);
    box(SetupBox::Chk3D_MoveArc, settings.MoveArchives);
    dialog.SetText(SetupField::Txt_ArcExt, settings.ArchPattern);
    dialog.SetText(SetupField::Txt_InfoFilesDays, settings.KillInfoTime);
    dialog.SetText(SetupField::Txt_UndecodedDays, settings.KillUnDecTime);
    dialog.SetText(SetupField::Txt_DecodedDays, settings.KillDecodedTime);
    dialog.SetText(SetupField::Txt_Call, settings.YourCall);
    dialog.SetComboText(RunModeName(settings.RunMode));

    mainWindow.window.SetEnabled(false);
    dialog.window.SetVisible(true);
}

void Program::SaveSetup() {
    SetupDialogModel& dialog = setupDialog.Get();
    if (settings.RunMode < 0) {
        windows_.ShowMessage("Please set the Mode of Work " + std::to_string(dialog.ComboIndex()));
        return;
    }
    if (settings.YourCall.empty() || EqualIgnoringAsciiCase(settings.YourCall, "NOCALL")) {
        windows_.Beep();
        windows_.ShowMessage("Please Set Your CallSign");
        return;
    }
    if (!store.SaveSettings()) return;  // the program has ended
    windows_.ProcessPendingEvents();
    store.LoadSettings();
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
