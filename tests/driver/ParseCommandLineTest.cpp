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

// Letters may share one dash, and "-nv" and "-vn" mean the same. Where a row asks for more than
// one action, version wins over a dry run and help over both. The dry runs expect verbose to be
// false although the group holds a v.
TEST(ParseCommandLine, ReadsOptionsAsCommonProgramsDo) {
    const struct {
        std::vector<std::string> args;
        Action action;
        bool verbose;
    } cases[] = {
        {{}, Action::Run, false},
        {{"-v"}, Action::Run, true},
        {{"--verbose", "7decode"}, Action::Run, true},
        {{"-nv"}, Action::DryRun, false},
        {{"-vn"}, Action::DryRun, false},
        {{"--dry-run", "--version"}, Action::Version, false},
        {{"-n", "--help", "--version"}, Action::Help, false},
        // After "--" nothing is an option, and "-" alone is none either.
        {{"--", "-x", "--help"}, Action::Run, false},
        {{"-", "-v"}, Action::Run, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const CommandLine command = ParseCommandLine(c.args);
        EXPECT_EQ(command.action, c.action);
        EXPECT_EQ(command.verbose, c.verbose);
        // Operands such as "7decode", or "-x" after "--", are no error.
        EXPECT_EQ(command.error, "");
    }
}

// Unknown options are reported first, wherever they stand: "--verbose=1" comes before "--dry", yet
// "--dry" is told. It is not taken as short for "--dry-run". A value error shows only when every
// option is known, and even the empty value in "--verbose=" counts as one.
TEST(ParseCommandLine, TellsTheFirstUnknownOptionBeforeAnyValueGivenToAnOption) {
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"-nx", "-y"}, "tarvex: unknown option '-x' (see tarvex --help)"},
        {{"--verbose=1", "--dry"}, "tarvex: unknown option '--dry' (see tarvex --help)"},
        {{"--frob=1"}, "tarvex: unknown option '--frob' (see tarvex --help)"},
        {{"--n"}, "tarvex: unknown option '--n' (see tarvex --help)"},
        {{"--verbose=", "-n"}, "tarvex: Unexpected value after '--verbose' (see tarvex --help)"},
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
