// SPDX-License-Identifier: GPL-3.0-or-later
// tarvex-help: shows TARVEX's plain-text help file in a read-only window.
//
//   tarvex-help [FILE]
//   tarvex-help --help | --version
//
// TARVEX starts it with the tarvex.hlp of its own directory. Without an argument it shows the
// help file installed with it, which is what the desktop menu entry opens.
#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <cstdio>
#include <string>

#include "helpviewer/HelpText.h"
#include "helpviewer/HelpWindow.h"
#include "platform/ExitStatus.h"
#include "platform/ProgramLocation.h"
#include "platform/Release.h"
#include "ui/DesktopIdentity.h"
#include "ui/QtTranslations.h"

namespace {

QString InstalledHelpFile() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../share/tarvex/tarvex.hlp"));
}

constexpr const char* kUsage =
    "Usage: tarvex-help [FILE]\n"
    "Shows TARVEX's plain-text help file FILE in a read-only window; without FILE, the help\n"
    "file installed with it. TARVEX starts it with the tarvex.hlp of its terminal directory.\n"
    "\n"
    "Options:\n"
    "  -h, --help      show this text\n"
    "      --version   show the version\n";

}  // namespace

int main(int argc, char* argv[]) {
    // The options first: they need no display and open no window.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::fputs(kUsage, stdout);
            return ExitCode(tarvex::ExitStatus::Done);
        }
        if (argument == "--version") {
            std::puts("tarvex-help " TARVEX_RELEASE);
            return ExitCode(tarvex::ExitStatus::Done);
        }
        if (argument.size() > 1 && argument[0] == '-') {
            std::fprintf(stderr, "tarvex-help: unknown option '%s' (see tarvex-help --help)\n",
                         argument.c_str());
            return ExitCode(tarvex::ExitStatus::CannotStart);
        }
    }
    // Without a display Qt would abort on its missing platform plugin; say why in one line.
    if (!tarvex::DisplayAvailable() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs(
            "tarvex-help: no display to show the help on: neither DISPLAY nor "
            "WAYLAND_DISPLAY is set\n",
            stderr);
        return ExitCode(tarvex::ExitStatus::CannotStart);
    }
    QApplication application(argc, argv);
    tarvex::ui::NameTheApplication("tarvex-help");
    tarvex::ui::InstallQtTranslations();
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 2) {
        QTextStream(stderr) << "usage: tarvex-help [FILE]\n";
        return ExitCode(tarvex::ExitStatus::CannotStart);
    }
    const QString path = arguments.size() == 2 ? arguments.at(1) : InstalledHelpFile();
    tarvex::HelpWindow window(tarvex::LoadHelpText(path));
    window.show();
    QApplication::exec();
    return ExitCode(tarvex::ExitStatus::Done);
}
