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

Program::Program(Clock& clock, WindowSystem& windows, std::string helpViewer, std::ostream& out,
                 ErrorOutput errors)
    : fileActions_(settings, clock, errors),
      dryRunActions_(settings, out, errors),
      housekeeping(settings, clock, windows, viewer, fileActions_),
      store(settings),
      windows_(windows),
      helpViewer_(std::move(helpViewer)),
      out_(out),
      errors_(errors) {}

void Program::InitPaths(const std::string& programDir) {
    DerivePaths(settings, programDir);
    // The main window exists, hidden, from here on; its views are bound to it already.
    StartUpRun();
}

int Program::DryRun(const std::string& programDir) {
    DerivePaths(settings, programDir);
    dryRun_ = true;
    housekeeping.SetActions(dryRunActions_);
    StartUpRun();
    out_.flush();
    return 0;
}

int Program::ExitStatus() const {
    if (anotherInstanceRuns_) return 3;
    return housekeeping.Actions().Failures() > 0 ? 1 : 0;
}

void Program::ShutDown() {
    setupDialog.Close();
    viewer.Close();
    about.Close();
    windows_.EndRun(ExitStatus());
}

}  // namespace tarvex
