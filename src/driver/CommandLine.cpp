// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/CommandLine.h"

#include <QCommandLineParser>
#include <QStringList>
#include <QtGlobal>

#include "platform/Release.h"

namespace tarvex {
namespace {

// The options, once for the parser and for the usage text.
struct Option {
    const char* shortName;  // empty when there is none
    const char* longName;
    const char* description;
    CommandLine::Action action;  // Run for an option that only says how a run goes
};
constexpr Option kOptions[] = {
    {"n", "dry-run", "show what a start would delete, move, convert and write; change nothing",
     CommandLine::Action::DryRun},
    {"v", "verbose", "show each file a start deletes, moves or converts, in --dry-run's words",
     CommandLine::Action::Run},
    {"h", "help", "show this text", CommandLine::Action::Help},
    {"", "version", "show the versions of TARVEX and of Qt", CommandLine::Action::Version},
};

QStringList NamesOf(const Option& option) {
    QStringList names;
    if (*option.shortName != '\0') names << QString::fromLatin1(option.shortName);
    names << QString::fromLatin1(option.longName);
    return names;
}

CommandLine Error(const std::string& what) {
    return {CommandLine::Action::Error, "tarvex: " + what + " (see tarvex --help)"};
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    QCommandLineParser parser;
    for (const Option& option : kOptions) parser.addOption(QCommandLineOption(NamesOf(option)));
    QStringList all{QStringLiteral("tarvex")};
    for (const std::string& argument : arguments) all << QString::fromLocal8Bit(argument);

    if (!parser.parse(all)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString name = unknown.first();
            const std::string typed =
                (name.size() == 1 ? "-" : "--") + name.toLocal8Bit().toStdString();
            return Error("unknown option '" + typed + "'");
        }
        QString text = parser.errorText();
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
        return Error(text.toLocal8Bit().toStdString());
    }
    // Arguments that are no options (a terminal program may pass its folder or a file) are
    // ignored: TARVEX, which once had no command line, runs as without them.

    // Help before version before the dry run, whatever their order.
    for (const auto action :
         {CommandLine::Action::Help, CommandLine::Action::Version, CommandLine::Action::DryRun}) {
        for (const Option& option : kOptions) {
            if (option.action == action && parser.isSet(QString::fromLatin1(option.longName)))
                return {action, {}};
        }
    }
    // Beside --dry-run it has nothing to add: a dry run tells every file anyway.
    CommandLine run;
    run.verbose = parser.isSet(QStringLiteral("verbose"));
    return run;
}

std::string UsageText() {
    std::string text =
        "Usage: tarvex [--dry-run] [--verbose]\n"
        "Keeps a packet-radio terminal's 7PLUS folders in order, as Tarvex.ini says: turns\n"
        "information files into mail messages, moves rebuilt archives into an archive folder,\n"
        "deletes old 7PLUS parts and information files, and reports what it did in\n"
        "mail/receive. Then it ends or stays open as a small window, by its run mode.\n"
        "\n"
        "TARVEX works in the folder of the program file it was started as, without following\n"
        "links: start it through the link that tarvex-setup DIR makes, as cd DIR && ./tarvex.\n"
        "\n"
        "Options:\n";
    for (const Option& option : kOptions) {
        std::string names = *option.shortName != '\0' ? std::string("-") + option.shortName + ", "
                                                      : std::string("    ");
        names += std::string("--") + option.longName;
        names.resize(16, ' ');
        text += "  " + names + option.description + "\n";
    }
    text +=
        "\n"
        "Exit status: 0 done; 1 a file operation failed (told on standard error); 2 a wrong\n"
        "argument, or no display for a run that needs one; 3 another TARVEX is running in the\n"
        "folder, so this one did nothing; 4 a run with root rights refused settings or folders\n"
        "that another user can change.\n"
        "\n"
        "More in man tarvex, in the help (tarvex-help) and in the user guide\n"
        "(share/doc/tarvex/USER_GUIDE.md below the installation prefix).\n";
    return text;
}

std::string VersionText() {
    return std::string("tarvex " TARVEX_RELEASE "\nQt ") + qVersion() + "\n";
}

}  // namespace tarvex
