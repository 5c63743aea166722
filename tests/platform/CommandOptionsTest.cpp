// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CommandOptions.h"

namespace tarvex::test {
namespace {

using Strings = std::vector<std::string>;
using Indexes = std::vector<std::size_t>;

constexpr OptionName kOptions[] = {
    {"n", "dry-run", "change nothing"},
    {"v", "verbose", "tell each file"},
    {"", "version", "show the version"},
};

TEST(ReadOptions, ReadsTheTableByTheCommonRules) {
    const struct {
        Strings arguments;
        Indexes given;
        Strings operands;
        std::string error;
    } cases[] = {
        {{}, {}, {}, ""},
        {{"--dry-run", "-v"}, {0, 1}, {}, ""},
        {{"-vn"}, {1, 0}, {}, ""},
        {{"--version", "file"}, {2}, {"file"}, ""},
        {{"a", "-", "b"}, {}, {"a", "-", "b"}, ""},
        {{"--", "-n", "--bogus"}, {}, {"-n", "--bogus"}, ""},
        {{"--bogus"}, {}, {}, "unknown option '--bogus'"},
        {{"-nx"}, {0}, {}, "unknown option '-x'"},
        {{"--dry-run=yes"}, {}, {}, "Unexpected value after '--dry-run'"},
        // An unknown option is told before a value, whatever their order.
        {{"--verbose=1", "--frobnicate=2"}, {}, {}, "unknown option '--frobnicate'"},
        {{"--dry"}, {}, {}, "unknown option '--dry'"},  // no abbreviations
    };
    for (const auto& c : cases) {
        std::string trace;
        for (const std::string& argument : c.arguments) trace += argument + " ";
        SCOPED_TRACE(trace);
        const GivenOptions read = ReadOptions(kOptions, c.arguments);
        EXPECT_EQ(read.given, c.given);
        EXPECT_EQ(read.operands, c.operands);
        EXPECT_EQ(read.error, c.error);
    }
}

TEST(OptionLines, PutsEachOptionOnALineWithItsDescriptionInOneColumn) {
    EXPECT_EQ(OptionLines(kOptions),
              "  -n, --dry-run   change nothing\n"
              "  -v, --verbose   tell each file\n"
              "      --version   show the version\n");
}

}  // namespace
}  // namespace tarvex::test
