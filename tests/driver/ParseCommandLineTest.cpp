// SPDX-License-Identifier: GPL-3.0-or-later
// The reading of the arguments, in-process; the real program's answers to them are checked end
// to end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/CommandLine.h"

namespace tarvex::test {
namespace {

using Action = CommandLine::Action;

// Hands argument lists to ParseCommandLine and compares the CommandLine it returns with the rows
// of two tables. The first table holds accepted lists and checks action, verbose and window, with
// the error text empty. The second holds refused lists and checks Action::Error with the exact
// message. Each row's arguments go into the trace, so a failure shows which list caused it.
TEST(ParseCommandLine, ReadsOptionsAsCommonProgramsDo) {
    const struct {
        std::vector<std::string> args;
        // Rank decides, not position: "-n", "--help", "--version" gives Help although "--version"
        // comes last.
        Action action;
        // Expected true only with Action::Run; "-nv" and "-vn" both give a DryRun with verbose
        // false.
        bool verbose;
        bool window;
    } cases[] = {
        {{}, Action::Run, false, false},
        {{"-v"}, Action::Run, true, false},
        {{"--verbose", "7decode"}, Action::Run, true, false},
        {{"-nv"}, Action::DryRun, false, false},
        {{"-vn"}, Action::DryRun, false, false},
        {{"--dry-run", "--version"}, Action::Version, false, false},
        {{"-n", "--help", "--version"}, Action::Help, false, false},
        {{"-w"}, Action::Run, false, true},
        {{"--window", "-v"}, Action::Run, true, true},
        {{"-vw"}, Action::Run, true, true},
        // A dry run shows no window.
        {{"-wn"}, Action::DryRun, false, false},
        {{"--window", "--help"}, Action::Help, false, false},
        // After "--" nothing is an option, and "-" alone is none either.
        {{"--", "-x", "--help"}, Action::Run, false, false},
        {{"-", "-v"}, Action::Run, true, false},
        {{"--", "--window"}, Action::Run, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const CommandLine command = ParseCommandLine(c.args);
        EXPECT_EQ(command.action, c.action);
        EXPECT_EQ(command.verbose, c.verbose);
        EXPECT_EQ(command.window, c.window);
        // Plain words such as "7decode" are accepted without an error too.
        EXPECT_EQ(command.error, "");
    }
}

// An unknown option wins even over an earlier value error: "--verbose=1", "--dry" reports '--dry'.
// That row also shows that a shortened long name is not accepted.
TEST(ParseCommandLine, TellsTheFirstUnknownOptionBeforeAnyValueGivenToAnOption) {
    const struct {
        std::vector<std::string> args;
        // The message names just the faulty option: '-x' out of "-nx", and '--frob' without its
        // "=1".
        const char* error;
    } cases[] = {
        {{"-nx", "-y"}, "tarvex: unknown option '-x' (see tarvex --help)"},
        {{"--verbose=1", "--dry"}, "tarvex: unknown option '--dry' (see tarvex --help)"},
        {{"--frob=1"}, "tarvex: unknown option '--frob' (see tarvex --help)"},
        {{"--n"}, "tarvex: unknown option '--n' (see tarvex --help)"},
        {{"--verbose=", "-n"}, "tarvex: Unexpected value after '--verbose' (see tarvex --help)"},
        {{"--window=2"}, "tarvex: Unexpected value after '--window' (see tarvex --help)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const CommandLine command = ParseCommandLine(c.args);
        EXPECT_EQ(command.action, Action::Error);
        EXPECT_EQ(command.error, c.error);
    }
}

}  // namespace
}  // namespace tarvex::test
