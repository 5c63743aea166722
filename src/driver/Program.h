// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "driver/Commands.h"
#include "housekeeping/Housekeeping.h"
#include "model/AboutModel.h"
#include "model/MainWindowModel.h"
#include "model/SetupDialogModel.h"
#include "model/ViewerModel.h"
#include "model/WindowSlot.h"
#include "platform/Clock.h"
#include "platform/ErrorOutput.h"
#include "platform/ExitStatus.h"
#include "platform/InstanceLock.h"
#include "platform/RaiseRequests.h"
#include "platform/Translation.h"
#include "platform/WindowSystem.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"

namespace tarvex {

// The text of the first-run message box in the user's language: three lines, each ending in
// CR LF.
inline std::string FirstRunMessage() {
    return std::string(Tr("Tarvex.ini file not found!")) + "\r\n" +
           Tr("Now writing a new .INI file") + "\r\n" + Tr("with Your next choices ....") + "\r\n";
}
// The text of the message box shown when the settings file cannot be written, in the user's
// language: two lines, each ending in LF CR twice.
inline std::string WriteErrorMessage() {
    return std::string(Tr("Cant write the .INI file!")) + "\n\r\n\r" +
           Tr("Check your configuration") + "\n\r\n\r";
}

// Fills the text viewer for the file list's right-button action.
class ViewerSlot : public WindowSlot<ViewerModel>, public InfoViewer {
public:
    ViewerSlot() : WindowSlot([] { return std::make_shared<ViewerModel>(); }) {}
    void ReplaceText(const std::string& text) override;
    void Show() override;
};

// The whole program without its widgets: the settings record, the models of the four
// windows, the housekeeping, and the procedures of the start-up run and of the buttons.
// The Qt views bind to the models; tests drive this class directly.
class Program final : public MainWindowCommands,
                      public SetupDialogCommands,
                      public AboutCommands,
                      public ViewerCommands {
public:
    // `helpViewer` is the program that shows the help file. A dry run tells on `out` what it
    // would do; every failed file operation and a start that another TARVEX keeps from working
    // are told on `errors`.
    // The program works on the system's file system, its own, unless it is handed one (a test's,
    // which wraps the system's); every file operation goes through it.
    Program(Clock& clock, WindowSystem& windows, std::string helpViewer,
            std::ostream& out = std::cout, ErrorOutput errors = StandardError());
    Program(Clock& clock, const FileSystem& files, WindowSystem& windows, std::string helpViewer,
            std::ostream& out = std::cout, ErrorOutput errors = StandardError());
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    Settings settings;

private:
    SystemFileSystem systemFiles_;  // unless the program is handed another
    // What the passes' decisions are carried out by: made before the housekeeping that uses
    // them, on the program's own streams.
    FileActions fileActions_;
    DryRunActions dryRunActions_;

public:
    MainWindowModel mainWindow;
    SetupDialogSlot setupDialog{settings};
    ViewerSlot viewer;
    WindowSlot<AboutModel> about{[] { return std::make_shared<AboutModel>(); }};
    Housekeeping housekeeping;
    SettingsStore store;

    // Points the settings' folders at the terminal directory `programDir` and runs the start-up
    // run; the main window's model exists, hidden, before this is called.
    void InitPaths(const std::string& programDir);
    // The housekeeping passes the settings switch on, once, as the program starts.
    void StartUpRun();
    // The start-up run for the terminal directory `programDir` as InitPaths would run it, with
    // the same settings, passes and rules, but deleting, moving, converting and writing
    // nothing: one line on `out` for each name of the terminal directory found in another
    // letter case, each file it would act on and each message it would write, and a line on
    // `errors` for each operation that would fail. Shows no window and takes no lock. Returns
    // the status the start would end with.
    ExitStatus DryRun(const std::string& programDir);
    // With `verbose`, a run that is no dry run tells on `out` each file it deletes, moves or
    // converts, once it is done, in the dry run's words. Before InitPaths.
    void SetVerbose(bool verbose) { fileActions_.TellEachFileOn(verbose ? &out_ : nullptr); }
    // With `window`, the start-up run shows the main window and stays open as in run mode 2,
    // whatever RunMode the settings hold (--window); the settings keep their RunMode, so the
    // setup dialog shows it and Save Setup writes it. Before InitPaths.
    void SetWindowWhateverRunMode(bool window) { windowWhateverRunMode_ = window; }
    // The status a run that goes to its end ends with: AnotherRuns when another TARVEX kept
    // this one from working, Failed when a file operation of the passes failed, Done otherwise.
    ExitStatus StatusAtTheEnd() const;
    // Closes the secondary windows and ends the run with StatusAtTheEnd(); see EndRun.
    void ShutDown() override;
    // Ends the run with `status` and returns: the event loop, when one runs, ends once the
    // current handler returns, main returns the status, and the procedures that asked for the
    // end do nothing more. The first status asked for is the one main returns.
    void EndRun(ExitStatus status);
    // The status the run ended with; nothing while it goes on.
    std::optional<ExitStatus> EndStatus() const { return endStatus_; }

    // The requests of later starts in the same folder to bring the main window to the front,
    // while this run has a window to bring (from its start-up run on); null otherwise.
    RaiseRequests* raiseRequests() const { return raiseRequests_.get(); }
    // Restores the main window when it is minimized and brings it to the front.
    void BringToFront();

    // The main window's buttons, list and status line.
    void ScanUndecodedFiles() override { housekeeping.ScanUndecodedFiles(); }
    void ScanOldFiles() override { housekeeping.ScanOldFiles(); }
    void ScanArchives() override { housekeeping.ScanArchives(); }
    void ScanInfoFiles() override { housekeeping.ScanInfoFiles(); }
    void ToggleOnTop() override;
    void Minimize() override;
    void ShowHelp() override;
    void OpenAbout() override;
    void OpenSetup() override;
    void SelectEntry(int row) override { housekeeping.SSFile1.Select(row); }
    void DeleteEntry(int row) override;
    void ViewInfoFile(int releasedButton) override { housekeeping.ViewInfoFile(releasedButton); }
    void ShowConfiguration() override { housekeeping.ShowConfiguration(); }
    // The secondary windows' own.
    void CloseAbout() override;
    void CloseViewer() override;
    void SaveSetup() override;
    void CancelSetup() override;

    // How many housekeeping passes the last start-up run ran.
    int PassCount() const { return passCount_; }
    // True once the run has ended: by ShutDown, a refused root run, a failed save, or a message
    // box nothing could show. Every procedure returns as soon as it is.
    bool Ended() const { return endStatus_.has_value(); }

private:
    // Reads Tarvex.ini into the settings; where a number cannot be read (a missing file fails
    // at once), tells the user, puts the first run's choices into the record and the setup
    // dialog, disables the main window and shows the dialog with Cancel disabled.
    void LoadSettings();
    void FirstRun();
    // The steps of the start-up run. Reading the settings is false when the run goes no
    // further (a dry run without readable settings, a first run that ended); taking the lock,
    // when another TARVEX holds it and this run has ended.
    bool ReadSettingsForStartUp();
    bool ShowWindowAndTakeLock(int runMode);
    // The passes the switches of `loaded` ask for, and the deletion report.
    void RunPasses(const Settings& loaded);
    // For a dry run: the folders that the passes switched on in `loaded` write into, where the
    // dry run had nothing to write, judged as the first file would meet them.
    void ForeseeLaterFailures(const Settings& loaded);
    void SetDayBox(SetupControl box, SetupControl label, bool enabled);
    // For a run with root rights: guards the folders and judges what the passes write (see
    // Housekeeping::GuardFolders); false, with a line on standard error and the run ended with
    // ExitStatus::UntrustedForRoot, when something may not be trusted, or as a failed operation
    // when a folder could not be opened to be judged.
    bool GuardedForRoot();

    WindowSystem& windows_;
    std::string helpViewer_;
    std::ostream& out_;
    ErrorOutput errors_;
    bool dryRun_ = false;
    bool windowWhateverRunMode_ = false;
    bool anotherInstanceRuns_ = false;
    std::unique_ptr<InstanceLock> instanceLock_;
    std::unique_ptr<RaiseRequests> raiseRequests_;
    int passCount_ = 0;
    std::optional<ExitStatus> endStatus_;
};

}  // namespace tarvex
