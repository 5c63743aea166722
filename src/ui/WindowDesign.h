// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/WindowFrame.h"

class QWidget;

namespace tarvex::ui {

// The program's four windows.
enum class DesignedWindow { MainWindow, SetupDialog, Viewer, AboutBox };

// What the design fixes of a top-level window: its name, title (in English, shown in the
// user's language; none for a title that is the name), frame, client size and first place, in
// twips. A window that is `centred` starts in the middle of the screen instead.
struct WindowDesign {
    const char* name;
    const char* title;
    Frame frame;
    int width, height;
    int left, top;
    bool centred;
    bool fixedSize;
};

const WindowDesign& Design(DesignedWindow window);

// Gives `window` its design's name, title, frame, program icon, size and position, and makes
// the program's accessible interfaces known (see InstallAccessibleInterfaces).
void SetUpWindow(QWidget* window, DesignedWindow which);

}  // namespace tarvex::ui
