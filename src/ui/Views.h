// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "driver/Commands.h"
#include "model/AboutModel.h"
#include "model/SetupDialogModel.h"
#include "model/ViewerModel.h"
#include "ui/WindowFollower.h"

namespace tarvex {
class Program;
}

namespace tarvex::ui {

class AboutBox;
class MainWindow;
class SetupDialog;
class TextViewer;

// The program's four windows as Qt widgets. The main window exists, hidden, from the start;
// each secondary window's widget is created when the program first shows its model's window
// and deleted when the program closes it. Construct after the Program.
class Views {
public:
    explicit Views(Program& program);
    ~Views();
    Views(const Views&) = delete;
    Views& operator=(const Views&) = delete;

    MainWindow* mainWindow() const { return mainWindow_.get(); }
    // The secondary windows' widgets while they exist, null otherwise.
    SetupDialog* setupDialog() const { return setupDialog_.widget(); }
    TextViewer* viewer() const { return viewer_.widget(); }
    AboutBox* aboutBox() const { return aboutBox_.widget(); }

private:
    std::unique_ptr<MainWindow> mainWindow_;
    WindowFollower<SetupDialog, SetupDialogModel, SetupDialogCommands> setupDialog_;
    WindowFollower<TextViewer, ViewerModel, ViewerCommands> viewer_;
    WindowFollower<AboutBox, AboutModel, AboutCommands> aboutBox_;
};

}  // namespace tarvex::ui
