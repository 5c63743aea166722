// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/CommandLine.h"

#include <optional>
#include <string_view>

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
    {"w", "window", "show the window as run mode 2 does, whatever Tarvex.ini says",
     CommandLine::Action::Run},
    {"h", "help", "show this text", CommandLine::Action::Help},
    {"", "version", "show the versions of TARVEX and of Qt", CommandLine::Action::Version},
};

const Option* ShortOption(char name) {
    for (const Option& option : kOptions)
        if (option.shortName[0] == name && option.shortName[1] == '\0') return &option;
    return nullptr;
}
const Option* LongOption(std::string_view name) {
    for (const Option& option : kOptions)
        if (name == option.longName) return &option;
    return nullptr;
}

CommandLine Error(const std::string& what) {
    return {CommandLine::Action::Error, "tarvex: " + what + " (see tarvex --help)"};
}

}  // namespace

// Read by hand, not with Qt's parser, so that a run without windows loads no Qt. The rules are
// the common ones: "--name" for a long option and "-x" for a short one, several short ones
// joined as "-nv", nothing after "--" an option, and no option taking a value.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    std::vector<const Option*> given;
    std::optional<std::string> unknown;
    std::optional<std::string> withValue;
    for (const std::string& argument : arguments) {
        const std::string_view text(argument);
        if (text == "--") break;
        if (text.starts_with("--")) {
            const std::string_view name = text.substr(2, text.find('=') - 2);
            const Option* option = LongOption(name);
            if (option == nullptr) {
                if (!unknown) unknown = "--" + std::string(name);
            } else if (name.size() + 2 < text.size()) {
                if (!withValue) withValue = "--" + std::string(name);
            } else {
                given.push_back(option);
            }
        } else if (text.starts_with('-') && text.size() > 1) {
            for (const char name : text.substr(1)) {
                const Option* option = ShortOption(name);
                if (option != nullptr)
                    given.push_back(option);
                else if (!unknown)
                    unknown = std::string("-") + name;
            }
        }
        // Arguments that are no options (a terminal program may pass its folder or a file) are
        // ignored: TARVEX, which once had no command line, runs as without them.
    }
    if (unknown) return Error("unknown option '" + *unknown + "'");
    if (withValue) return Error("Unexpected value after '" + *withValue + "'");

    auto isGiven = [&](std::string_view longName) {
        for (const Option* option : given)
            if (longName == option->longName) return true;
        return false;
    };
    // Help before version before the dry run, whatever their order.
    for (const auto action :
         {CommandLine::Action::Help, CommandLine::Action::Version, CommandLine::Action::DryRun}) {
        for (const Option& option : kOptions)
            if (option.action == action && isGiven(option.longName)) return {action, {}};
    }
    // Beside --dry-run neither has anything to add: a dry run tells every file anyway and
    // shows no window.
    CommandLine run;
    run.verbose = isGiven("verbose");
    run.window = isGiven("window");
    return run;
}

std::string UsageText() {
    std::string text =
        "Usage: tarvex [--dry-run] [--verbose] [--window]\n"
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
    return "tarvex " TARVEX_RELEASE "\nQt " TARVEX_QT_VERSION "\n";
}

}  // namespace tarvex
