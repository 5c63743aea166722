// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/Program.h"

#include "platform/FileSystem.h"

namespace tarvex {

void ViewerSlot::ReplaceText(const std::string& text) {
    Get().SetText(text);
}

void ViewerSlot::Show() {
    // Shown again, it comes to the front: a click on the main window may have covered it.
    ViewerModel& viewer = Get();
    viewer.window.SetVisible(true);
    viewer.window.Raise();
}

Program::Program(Clock& clock, WindowSystem& windows, std::string helpViewer)
    : housekeeping(settings, clock, windows, viewer),
      store(settings, setupDialog, mainWindow.window, windows),
      windows_(windows),
      helpViewer_(std::move(helpViewer)) {}

void Program::InitPaths(const std::string& programDir) {
    DerivePaths(settings, programDir);
    // The main window exists, hidden, from here on; its views are bound to it already.
    StartUpRun();
}

void Program::ShutDown() {
    setupDialog.Close();
    viewer.Close();
    about.Close();
    ended_ = true;
    windows_.EndProgram(0);
}

}  // namespace tarvex
