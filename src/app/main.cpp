// SPDX-License-Identifier: GPL-3.0-or-later
// The program tarvex: starts Qt, binds the windows to the program and runs the start-up run.
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <string>

#include "driver/Program.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/ProgramLocation.h"
#include "settings/SettingsStore.h"
#include "ui/QtWindowSystem.h"
#include "ui/Views.h"

namespace {

// Without a display only a hidden run (run mode 0 from a readable settings file) can go on,
// on Qt's offscreen platform; anything else would wait for a window nobody can see.
bool ChoosePlatform(const std::string& programDir) {
    if (tarvex::DisplayAvailable() || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
    tarvex::Settings settings;
    tarvex::DerivePaths(settings, programDir);
    if (tarvex::ReadSettingsFile(tarvex::IniFilePath(settings), settings) &&
        settings.RunMode == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return true;
    }
    std::fprintf(stderr,
                 "tarvex: no display is available. Without one TARVEX runs only in run mode 0 "
                 "(\"Run Hide\") from a readable %s; set a display (DISPLAY) to open its window.\n",
                 tarvex::IniFilePath(settings).c_str());
    return false;
}

std::string HelpViewer() {
    // Beside the program's real file; Qt gives its folder with "/" on every system.
    const QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    return tarvex::JoinPath(folder.toStdString(), tarvex::kHelpViewerName);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string programDir = tarvex::ProgramDirectory(argc > 0 ? argv[0] : "tarvex");
    if (!ChoosePlatform(programDir)) return 2;

    QApplication app(argc, argv);
    tarvex::SystemClock clock;
    tarvex::QtWindowSystem windows;
    tarvex::Program program(clock, windows, HelpViewer());
    tarvex::ui::Views views(program);
    program.InitPaths(programDir);
    return QApplication::exec();
}
