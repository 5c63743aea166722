// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace tarvex {

// One option of a program's command line; none takes a value.
struct OptionName {
    const char* shortName;  // one letter, or empty when there is none
    const char* longName;
    const char* description;  // for the usage text
};

// What the arguments after a program's name say, by a table of its options.
struct GivenOptions {
    std::vector<std::size_t> given;     // the table's indexes, in the order given
    std::vector<std::string> operands;  // the arguments that are no options
    // Empty, or what was wrong, as "unknown option '-x'" or "Unexpected value after '--x'"; an
    // unknown option is told before a value.
    std::string error;

    bool Has(std::size_t index) const;
};

// Reads the arguments by the common rules: "--name" for a long option and "-x" for a short
// one, several short ones joined as "-nv", "-" alone an operand, everything after "--" an
// operand. Read by hand, not with Qt's parser, so that a run without windows loads no Qt.
GivenOptions ReadOptions(std::span<const OptionName> options,
                         const std::vector<std::string>& arguments);

// The usage text's lines of the options, one each: "  -h, --help      show this text".
std::string OptionLines(std::span<const OptionName> options);

}  // namespace tarvex
