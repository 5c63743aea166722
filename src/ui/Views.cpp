// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Views.h"

#include "driver/Program.h"
#include "ui/AboutBox.h"
#include "ui/MainWindow.h"
#include "ui/SetupDialog.h"
#include "ui/TextViewer.h"

namespace tarvex::ui {

Views::Views(Program& program)
    : mainWindow_(std::make_unique<MainWindow>(program)),
      setupDialog_(program.setupDialog, program),
      viewer_(program.viewer, program),
      aboutBox_(program.about, program) {}

// Here, where the widgets' classes are complete, so the followers can delete them.
Views::~Views() = default;

}  // namespace tarvex::ui
