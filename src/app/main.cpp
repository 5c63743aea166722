// SPDX-License-Identifier: GPL-3.0-or-later
// The program tarvex: reads its arguments and starts the run they and the settings ask for,
// without windows here, with windows through WindowedRun.
#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "app/WindowedRun.h"
#include "driver/CommandLine.h"
#include "driver/Program.h"
#include "driver/TerminalDirectory.h"
#include "platform/Clock.h"
#include "platform/ErrorOutput.h"
#include "platform/ExitStatus.h"
#include "platform/FileSystem.h"
#include "platform/NoDisplayWindowSystem.h"
#include "platform/ParentConsole.h"
#include "platform/PendingWork.h"
#include "platform/PrintedName.h"
#include "platform/ProgramLocation.h"
#include "platform/Translation.h"
#include "settings/SettingsStore.h"

namespace {

enum class Platform { Windows, None, Missing };

// A hidden run (run mode 0 from a readable settings file) never shows a window, so it starts
// nothing of Qt: it needs no display, no runtime folder, and says nothing. Any other run
// needs a display; without one it would wait for a window nobody can see.
// A run with --window needs a display whatever the run mode.
Platform ChoosePlatform(const std::string& programDir, bool window) {
    tarvex::Settings settings;
    tarvex::DerivePaths(settings, programDir);
    if (!window && tarvex::ReadSettingsFile(tarvex::IniFilePath(settings), settings) &&
        settings.RunMode == 0)
        return Platform::None;
    if (tarvex::WindowsCanStart()) return Platform::Windows;
    if (window) {
        tarvex::StandardError().Tell(
            tarvex::Priority::Error,
            tarvex::Tr("tarvex: no display is available for the window --window asks for; set a "
                       "display (DISPLAY) to open it."));
        return Platform::Missing;
    }
    tarvex::StandardError().Tell(
        tarvex::Priority::Error,
        tarvex::Fill(tarvex::Tr("tarvex: no display is available. Without one TARVEX runs only in "
                                "run mode 0 (\"%2\") from a readable %1; set a display (DISPLAY) "
                                "to open its window."),
                     {tarvex::PrintedName(tarvex::IniFilePath(settings)),
                      tarvex::Tr(tarvex::RunModeNames[0])}));
    return Platform::Missing;
}

// The runs without windows, and without Qt: a dry run, and a hidden run (run mode 0).
int RunWithoutWindows(const std::string& programDir, const tarvex::CommandLine& command) {
    tarvex::SystemClock clock;
    tarvex::NoDisplayWindowSystem windows;
    tarvex::Program program(clock, windows, tarvex::HelpViewerFile());
    program.SetVerbose(command.verbose);
    if (command.action == tarvex::CommandLine::Action::DryRun)
        return ExitCode(program.DryRun(programDir));
    program.InitPaths(programDir);
    if (const auto status = program.EndStatus()) return ExitCode(*status);
    // A hidden run has ended by now, unless the settings file changed meanwhile.
    tarvex::StandardError().Tell(
        tarvex::Priority::Warning,
        tarvex::Fill(tarvex::Tr("tarvex: %1 changed while this hidden run started and now asks "
                                "for a window; this run ends here"),
                     {tarvex::PrintedName(tarvex::IniFilePath(program.settings))}));
    return ExitCode(tarvex::ExitStatus::CannotStart);
}

}  // namespace

int main(int argc, char** argv) {
    // Typed in a Command Prompt, the program prints there, every option and run alike.
    tarvex::UseTheParentsConsole();
#ifndef _WIN32
    // The user's locale for the C library's texts (the system's error messages), as every
    // program of the system has it, but its messages in the language of the lines they stand
    // in: English ones where the program's texts are English. Windows gives its texts through
    // its own calls.
    std::setlocale(LC_ALL, "");
    if (tarvex::TextLanguage().empty()) std::setlocale(LC_MESSAGES, "C");
#endif
    tarvex::PendingWork::IgnoreSignalsOfFailedWrites();
    const tarvex::CommandLine command =
        tarvex::ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    switch (command.action) {
        case tarvex::CommandLine::Action::Help:
            tarvex::WriteText(std::cout, tarvex::UsageText());
            return ExitCode(tarvex::ExitStatus::Done);
        case tarvex::CommandLine::Action::Version:
            tarvex::WriteText(std::cout, tarvex::VersionText());
            return ExitCode(tarvex::ExitStatus::Done);
        case tarvex::CommandLine::Action::Error:
            tarvex::StandardError().Tell(tarvex::Priority::Error, command.error);
            return ExitCode(tarvex::ExitStatus::CannotStart);
        case tarvex::CommandLine::Action::Run:
        case tarvex::CommandLine::Action::DryRun:
            break;
    }

    // The folder of the path the system executed, never one that argv[0] names.
    const std::string programDir = tarvex::ProgramDirectory(tarvex::ExecutedPath());
    // Before any window: a first run there could only fail to save its settings.
    if (const auto notTerminal = tarvex::NotATerminalDirectory(programDir)) {
        tarvex::StandardError().Tell(tarvex::Priority::Error, *notTerminal);
        return ExitCode(tarvex::ExitStatus::CannotStart);
    }
    if (command.action == tarvex::CommandLine::Action::DryRun)
        return RunWithoutWindows(programDir, command);
    switch (ChoosePlatform(programDir, command.window)) {
        case Platform::Missing:
            return ExitCode(tarvex::ExitStatus::CannotStart);
        case Platform::None:
            return RunWithoutWindows(programDir, command);
        case Platform::Windows:
            break;
    }
    return tarvex::app::StartWindowedRun(programDir, command, argv);
}
