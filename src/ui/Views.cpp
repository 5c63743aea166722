// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Views.h"

#include "driver/Program.h"
#include "ui/AboutBox.h"
#include "ui/KeyboardFocus.h"
#include "ui/MainWindow.h"
#include "ui/SetupDialog.h"
#include "ui/TextViewer.h"

namespace tarvex::ui {

namespace {

// The window that comes back to the front when a secondary window closes takes the keyboard;
// without a window manager nobody else would give it back.
std::function<void()> ActivateWhenUsable(QWidget* window) {
    return [window] { GiveKeyboardTo(window); };
}

}  // namespace

Views::Views(Program& program)
    : mainWindow_(std::make_unique<MainWindow>(program.mainWindow, program.housekeeping.SSFile1,
                                               program.housekeeping.VSElastic2, program)),
      setupDialog_(program.setupDialog, program, ActivateWhenUsable(mainWindow_.get())),
      viewer_(program.viewer, program, ActivateWhenUsable(mainWindow_.get())),
      aboutBox_(program.about, program, ActivateWhenUsable(mainWindow_.get())) {}

// Here, where the widgets' classes are complete, so the followers can delete them.
Views::~Views() = default;

}  // namespace tarvex::ui
