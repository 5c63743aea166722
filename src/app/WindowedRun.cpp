// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowedRun.h"

#include <QApplication>

#include "app/DisplayStart.h"
#ifdef _WIN32
#include "app/ModuleFolder.h"
#endif
#include "driver/Program.h"
#include "platform/Clock.h"
#include "platform/ProgramLocation.h"
#include "ui/QtTranslations.h"
#include "ui/QtWindowSystem.h"
#include "ui/RaiseListener.h"
#include "ui/Views.h"

int TarvexRunWithWindows(const char* programDir, bool verbose, bool window, char** argv) {
    tarvex::app::PreferX11();
    // Qt sees only the program's name: the arguments are TARVEX's, read by main.
    int qtArgc = 1;
#ifdef _WIN32
    // Qt's plugins (the window system's, the native style) lie beside this module.
    QCoreApplication::addLibraryPath(tarvex::app::ModuleFolder());
#endif
    tarvex::app::DisplayFailureGuard guard;
    QApplication app(qtArgc, argv);
    guard.Passed();
    tarvex::ui::InstallQtTranslations();
    tarvex::SystemClock clock;
    tarvex::QtWindowSystem windows;
    tarvex::Program program(clock, windows, tarvex::HelpViewerFile());
    program.SetVerbose(verbose);
    program.SetWindowWhateverRunMode(window);
    tarvex::ui::Views views(program);
    program.InitPaths(programDir);
    // A run that ended in its start-up run (run modes 0 and 3, another TARVEX running) leaves
    // before its window is ever drawn.
    if (const auto status = program.EndStatus()) return ExitCode(*status);
    const tarvex::ui::RaiseListener raiseListener(program.raiseRequests(),
                                                  [&program] { program.BringToFront(); });
    QApplication::exec();
    // The loop ends when the program ends the run, which keeps the status.
    return ExitCode(program.EndStatus().value_or(tarvex::ExitStatus::Done));
}
