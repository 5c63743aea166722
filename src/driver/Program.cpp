// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/Program.h"

#include "platform/FileSystem.h"
#include "platform/Translation.h"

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
    : Program(clock, systemFiles_, windows, std::move(helpViewer), out, errors) {}

Program::Program(Clock& clock, const FileSystem& files, WindowSystem& windows,
                 std::string helpViewer, std::ostream& out, ErrorOutput errors)
    : fileActions_(settings, clock, files, errors),
      dryRunActions_(settings, files, out, errors),
      housekeeping(settings, clock, files, windows, viewer, fileActions_),
      store(settings),
      windows_(windows),
      helpViewer_(std::move(helpViewer)),
      out_(out),
      errors_(errors) {
    windows_.OnMessageNobodyCanClose([this] { EndRun(ExitStatus::Failed); });
}

Program::~Program() {
    windows_.OnMessageNobodyCanClose(nullptr);
}

void Program::InitPaths(const std::string& programDir) {
    DerivePaths(settings, programDir);
    // The main window exists, hidden, from here on; its views are bound to it already.
    StartUpRun();
}

ExitStatus Program::DryRun(const std::string& programDir) {
    DerivePaths(settings, programDir);
    dryRun_ = true;
    housekeeping.SetActions(dryRunActions_);
    // The names found in another letter case first: the lines after them speak of those.
    for (const std::string& note : LetterCaseNotes(programDir)) WriteText(out_, note + '\n');
    StartUpRun();
    out_.flush();
    // The status the start would end with: its refusal with root rights, or its failures.
    return EndStatus().value_or(StatusAtTheEnd());
}

void Program::ForeseeLaterFailures(const Settings& loaded) {
    if (loaded.MoveArchives == 1)
        dryRunActions_.ForeseeLater(
            settings.MovedPath,
            Fill(Tr("move an archive to %1"), {ShownPath(settings, settings.MovedPath)}));
    if (loaded.MoveArchives == 1 || loaded.Info2Message == 1)
        dryRunActions_.ForeseeLater(
            settings.MailPath,
            Fill(Tr("write a message in %1"), {ShownPath(settings, settings.MailPath)}));
}

ExitStatus Program::StatusAtTheEnd() const {
    if (anotherInstanceRuns_) return ExitStatus::AnotherRuns;
    return housekeeping.Actions().Failures() > 0 ? ExitStatus::Failed : ExitStatus::Done;
}

void Program::ShutDown() {
    setupDialog.Close();
    viewer.Close();
    about.Close();
    EndRun(StatusAtTheEnd());
}

void Program::EndRun(ExitStatus status) {
    if (endStatus_) return;
    endStatus_ = status;
    housekeeping.StopWalking();
    windows_.LeaveEventLoop();
}

}  // namespace tarvex
