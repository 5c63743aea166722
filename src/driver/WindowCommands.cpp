// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/Program.h"
#include "platform/FileSystem.h"
#include "platform/Translation.h"

namespace tarvex {

// Carries out the commands that change a window model, start the help viewer or hand file work to
// the housekeeping. The about window disables the main window while it is open, so OpenAbout and
// CloseAbout must stay a pair: without the second, the main window would stay disabled.
void Program::ToggleOnTop() {
    // The flag flips whether or not the window system then keeps the window on top.
    mainWindow.SetOnTopFlag(mainWindow.OnTopFlag() == 0 ? 1 : 0);
    windows_.ProcessPendingEvents();
}

void Program::BringToFront() {
    mainWindow.window.SetMinimized(false);
    mainWindow.window.Raise();
}

void Program::Minimize() {
    mainWindow.window.SetMinimized(true);
}

void Program::ShowHelp() {
    const std::string helpFile = JoinPath(settings.ProgramDir, "tarvex.hlp");
    if (!windows_.StartProgram(helpViewer_, {helpFile}))
        windows_.ShowMessage(Fill(Tr("The help viewer %1 could not be started."), {helpViewer_}));
}

void Program::OpenAbout() {
    mainWindow.window.SetEnabled(false);
    about.Get().window.SetVisible(true);
}

void Program::CloseAbout() {
    mainWindow.window.SetEnabled(true);
    about.Close();
}

void Program::DeleteEntry(int row) {
    // DeleteListedFile takes no row, so the selection has to be set first to tell it which entry
    // is meant.
    housekeeping.SSFile1.Select(row);
    housekeeping.DeleteListedFile();
}

void Program::CloseViewer() {
    viewer.Close();
}

}  // namespace tarvex
