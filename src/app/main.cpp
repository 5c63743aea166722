// SPDX-License-Identifier: GPL-3.0-or-later
// The program tarvex: reads its arguments and starts the run they and the settings ask for,
// without windows here, with windows through WindowedRun.
#include <QCoreApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "app/HelpViewer.h"
#include "app/WindowedRun.h"
#include "driver/CommandLine.h"
#include "driver/Program.h"
#include "platform/Clock.h"
#include "platform/ErrorOutput.h"
#include "platform/FileSystem.h"
#include "platform/NoDisplayWindowSystem.h"
#include "platform/PendingWork.h"
#include "platform/ProgramLocation.h"
#include "settings/SettingsStore.h"

namespace {

enum class Platform { Windows, None, Missing };

// A hidden run (run mode 0 from a readable settings file) never shows a window, so it starts
// nothing of Qt's GUI: it needs no display, no runtime folder, and says nothing. Any other run
// needs a display; without one it would wait for a window nobody can see.
Platform ChoosePlatform(const std::string& programDir) {
    tarvex::Settings settings;
    tarvex::DerivePaths(settings, programDir);
    if (tarvex::ReadSettingsFile(tarvex::IniFilePath(settings), settings) && settings.RunMode == 0)
        return Platform::None;
    if (tarvex::DisplayAvailable() || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return Platform::Windows;
    tarvex::StandardError().Tell(tarvex::Priority::Error,
                                 "tarvex: no display is available. Without one TARVEX runs only "
                                 "in run mode 0 (\"Run Hide\") from a readable " +
                                     tarvex::IniFilePath(settings) +
                                     "; set a display (DISPLAY) to open its window.");
    return Platform::Missing;
}

// The runs without Qt's GUI: a dry run, and a hidden run (run mode 0). Only Qt Core starts.
int RunWithoutWindows(const std::string& programDir, const tarvex::CommandLine& command,
                      char** argv) {
    // Qt sees only the program's name: the arguments are TARVEX's, read by main.
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    tarvex::SystemClock clock;
    tarvex::NoDisplayWindowSystem windows;
    tarvex::Program program(clock, windows, tarvex::app::HelpViewer());
    program.SetVerbose(command.verbose);
    if (command.action == tarvex::CommandLine::Action::DryRun) return program.DryRun(programDir);
    program.InitPaths(programDir);
    if (const auto status = windows.EndStatus()) return *status;
    // A hidden run has ended by now, unless the settings file changed meanwhile.
    tarvex::StandardError().Tell(tarvex::Priority::Warning,
                                 "tarvex: " + tarvex::IniFilePath(program.settings) +
                                     " changed while this hidden run started and now asks for a "
                                     "window; this run ends here");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    tarvex::PendingWork::IgnoreSignalsOfFailedWrites();
    const tarvex::CommandLine command =
        tarvex::ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    switch (command.action) {
        case tarvex::CommandLine::Action::Help:
            std::fputs(tarvex::UsageText().c_str(), stdout);
            return 0;
        case tarvex::CommandLine::Action::Version:
            std::fputs(tarvex::VersionText().c_str(), stdout);
            return 0;
        case tarvex::CommandLine::Action::Error:
            tarvex::StandardError().Tell(tarvex::Priority::Error, command.error);
            return 2;
        case tarvex::CommandLine::Action::Run:
        case tarvex::CommandLine::Action::DryRun:
            break;
    }

    const std::string programDir = tarvex::ProgramDirectory(argc > 0 ? argv[0] : "tarvex");
    if (command.action == tarvex::CommandLine::Action::DryRun)
        return RunWithoutWindows(programDir, command, argv);
    switch (ChoosePlatform(programDir)) {
        case Platform::Missing:
            return 2;
        case Platform::None:
            return RunWithoutWindows(programDir, command, argv);
        case Platform::Windows:
            break;
    }
    return tarvex::app::StartWindowedRun(programDir, command.verbose, argv);
}
