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
#include <iostream>
#include <string>
#include <vector>

#include "helpviewer/HelpText.h"
#include "helpviewer/HelpWindow.h"
#include "platform/CommandOptions.h"
#include "platform/ErrorOutput.h"
#include "platform/ExitStatus.h"
#include "platform/ProgramLocation.h"
#include "platform/Release.h"
#include "platform/Translation.h"
#include "ui/DesktopIdentity.h"
#include "ui/QtTranslations.h"

namespace {

QString InstalledHelpFile() {
#ifdef _WIN32
    // The viewer lies in TARVEX's own folder below the program, the help beside the program.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../tarvex.hlp"));
#else
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../share/tarvex/tarvex.hlp"));
#endif
}

enum OptionIndex : std::size_t { kHelp, kVersion };
constexpr tarvex::OptionName kOptions[] = {
    {"h", "help", tarvex::TrMark("show this text")},
    {"", "version", tarvex::TrMark("show the version")},
};

std::string UsageText() {
    return tarvex::Tr(
               "Usage: tarvex-help [FILE]\n"
               "Shows TARVEX's plain-text help file FILE in a read-only window; without "
               "FILE, the help\n"
               "file installed with it. TARVEX starts it with the tarvex.hlp of its "
               "terminal directory.\n"
               "\n"
               "Options:\n") +
           tarvex::OptionLines(kOptions);
}

}  // namespace

int main(int argc, char* argv[]) {
    // The options first: they need no display and open no window.
    const tarvex::GivenOptions given = tarvex::ReadOptions(
        kOptions, std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (!given.error.empty()) {
        tarvex::WriteText(std::cerr, tarvex::Fill(tarvex::Tr("tarvex-help: %1 (see tarvex-help "
                                                             "--help)\n"),
                                                  {given.error}));
        return ExitCode(tarvex::ExitStatus::CannotStart);
    }
    if (given.Has(kHelp)) {
        tarvex::WriteText(std::cout, UsageText());
        return ExitCode(tarvex::ExitStatus::Done);
    }
    if (given.Has(kVersion)) {
        tarvex::WriteText(std::cout, "tarvex-help " TARVEX_RELEASE "\n");
        return ExitCode(tarvex::ExitStatus::Done);
    }
    if (given.operands.size() > 1) {
        tarvex::WriteText(std::cerr, tarvex::Tr("usage: tarvex-help [FILE]\n"));
        return ExitCode(tarvex::ExitStatus::CannotStart);
    }
    // Without a display Qt would abort on its missing platform plugin; say why in one line.
    if (!tarvex::WindowsCanStart()) {
        tarvex::WriteText(std::cerr,
                          tarvex::Tr("tarvex-help: no display to show the help on: neither "
                                     "DISPLAY nor WAYLAND_DISPLAY is set\n"));
        return ExitCode(tarvex::ExitStatus::CannotStart);
    }
    // Qt sees only the program's name: the arguments are the viewer's, read above.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    tarvex::ui::InstallQtTranslations();
    tarvex::ui::NameTheApplication("tarvex-help");
    const QString path = given.operands.empty()
                             ? InstalledHelpFile()
                             : QString::fromLocal8Bit(given.operands.front().c_str());
    // TARVEX names the English tarvex.hlp; the user's language may have its own beside it.
    tarvex::HelpWindow window(
        tarvex::LoadHelpText(tarvex::TranslatedHelpFile(path, tarvex::UserLanguages())));
    window.show();
    QApplication::exec();
    return ExitCode(tarvex::ExitStatus::Done);
}
