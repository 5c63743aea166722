// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/CommandLine.h"

#include "platform/CommandOptions.h"
#include "platform/Release.h"
#include "platform/Translation.h"

namespace tarvex {
namespace {

// The options, once for the parser and for the usage text.
enum OptionIndex : std::size_t { kDryRun, kVerbose, kWindow, kHelp, kVersion };
constexpr OptionName kOptions[] = {
    {"n", "dry-run",
     TrMark("show what a start would delete, move, convert and write; change nothing")},
    {"v", "verbose",
     TrMark("show each file a start deletes, moves or converts, in --dry-run's words")},
    {"w", "window", TrMark("show the window as run mode 2 does, whatever Tarvex.ini says")},
    {"h", "help", TrMark("show this text")},
    {"", "version", TrMark("show the versions of TARVEX and of Qt")},
};

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    // Arguments that are no options (a terminal program may pass its folder or a file) are
    // ignored: TARVEX, which once had no command line, runs as without them.
    const GivenOptions given = ReadOptions(kOptions, arguments);
    if (!given.error.empty())
        return {CommandLine::Action::Error,
                Fill(Tr("tarvex: %1 (see tarvex --help)"), {given.error})};
    // Help before version before the dry run, whatever their order.
    if (given.Has(kHelp)) return {CommandLine::Action::Help, {}};
    if (given.Has(kVersion)) return {CommandLine::Action::Version, {}};
    if (given.Has(kDryRun)) return {CommandLine::Action::DryRun, {}};
    // Beside --dry-run neither has anything to add: a dry run tells every file anyway and
    // shows no window.
    CommandLine run;
    run.verbose = given.Has(kVerbose);
    run.window = given.Has(kWindow);
    return run;
}

std::string UsageText() {
    std::string text =
        Tr("Usage: tarvex [--dry-run] [--verbose] [--window]\n"
           "Keeps a packet-radio terminal's 7PLUS folders in order, as Tarvex.ini says: turns\n"
           "information files into mail messages, moves rebuilt archives into an archive folder,\n"
           "deletes old 7PLUS parts and information files, and reports what it did in\n"
           "mail/receive. Then it ends or stays open as a small window, by its run mode.\n"
           "\n"
           "TARVEX works in the folder of the program file it was started as, without following\n"
           "links: start it through the link that tarvex-setup DIR makes, as cd DIR && ./tarvex.\n"
           "\n"
           "Options:\n");
    text += OptionLines(kOptions);
    text += Tr(
        "\n"
        "Exit status: 0 done; 1 a file operation failed (told on standard error); 2 a wrong\n"
        "argument, no display for a run that needs one, or a folder that is no terminal\n"
        "directory; 3 another TARVEX is running in the folder, so this one did nothing; 4 a run\n"
        "with root rights refused settings or folders that another user can change. A dry run\n"
        "ends with the status the start would end with.\n"
        "\n"
        "More in man tarvex, in the help (tarvex-help) and in the user guide\n"
        "(share/doc/tarvex/USER_GUIDE.md below the installation prefix).\n");
    return text;
}

std::string VersionText() {
    return "tarvex " TARVEX_RELEASE "\nQt " TARVEX_QT_VERSION "\n";
}

}  // namespace tarvex
