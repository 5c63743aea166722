// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tarvex {

// What each window asks of the program, one interface per window: a view sees the commands
// of its own window and the models it renders, nothing else of the program. Program carries
// them all out.

class MainWindowCommands {
public:
    virtual ~MainWindowCommands() = default;
    // The ten buttons.
    virtual void ScanUndecodedFiles() = 0;
    virtual void ScanOldFiles() = 0;
    virtual void ScanArchives() = 0;
    virtual void ScanInfoFiles() = 0;
    virtual void ShowHelp() = 0;
    virtual void OpenAbout() = 0;
    virtual void OpenSetup() = 0;
    virtual void ShutDown() = 0;  // also the window system's close request
    virtual void Minimize() = 0;
    virtual void ToggleOnTop() = 0;
    // The file list and the status line.
    virtual void SelectEntry(int row) = 0;  // -1: none
    virtual void DeleteEntry(int row) = 0;  // a double-click on the entry
    virtual void ViewInfoFile(int releasedButton) = 0;
    virtual void ShowConfiguration() = 0;  // a double-click on the status line
};

class SetupDialogCommands {
public:
    virtual ~SetupDialogCommands() = default;
    virtual void ShowHelp() = 0;
    virtual void SaveSetup() = 0;
    virtual void CancelSetup() = 0;
};

class AboutCommands {
public:
    virtual ~AboutCommands() = default;
    virtual void CloseAbout() = 0;
};

class ViewerCommands {
public:
    virtual ~ViewerCommands() = default;
    virtual void CloseViewer() = 0;
};

}  // namespace tarvex
