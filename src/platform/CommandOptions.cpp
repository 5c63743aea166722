// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CommandOptions.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/Translation.h"

namespace tarvex {
namespace {

std::optional<std::size_t> Find(std::span<const OptionName> options, std::string_view longName,
                                char shortName) {
    for (std::size_t i = 0; i < options.size(); ++i) {
        const OptionName& option = options[i];
        if (shortName != '\0' ? option.shortName[0] == shortName && option.shortName[1] == '\0'
                              : longName == option.longName)
            return i;
    }
    return std::nullopt;
}

}  // namespace

bool GivenOptions::Has(std::size_t index) const {
    return std::find(given.begin(), given.end(), index) != given.end();
}

GivenOptions ReadOptions(std::span<const OptionName> options,
                         const std::vector<std::string>& arguments) {
    GivenOptions read;
    std::optional<std::string> unknown;
    std::optional<std::string> withValue;
    bool onlyOperands = false;
    for (const std::string& argument : arguments) {
        const std::string_view text(argument);
        if (onlyOperands || text == "-" || !text.starts_with('-')) {
            read.operands.push_back(argument);
        } else if (text == "--") {
            onlyOperands = true;
        } else if (text.starts_with("--")) {
            const std::string_view name = text.substr(2, text.find('=') - 2);
            const std::optional<std::size_t> option = Find(options, name, '\0');
            if (!option) {
                if (!unknown) unknown = "--" + std::string(name);
            } else if (name.size() + 2 < text.size()) {
                if (!withValue) withValue = "--" + std::string(name);
            } else {
                read.given.push_back(*option);
            }
        } else {
            for (const char name : text.substr(1)) {
                if (const std::optional<std::size_t> option = Find(options, {}, name))
                    read.given.push_back(*option);
                else if (!unknown)
                    unknown = std::string("-") + name;
            }
        }
    }
    if (unknown)
        read.error = Fill(Tr("unknown option '%1'"), {*unknown});
    else if (withValue)
        read.error = Fill(Tr("Unexpected value after '%1'"), {*withValue});
    return read;
}

std::string OptionLines(std::span<const OptionName> options) {
    std::string lines;
    for (const OptionName& option : options) {
        std::string names = *option.shortName != '\0' ? std::string("-") + option.shortName + ", "
                                                      : std::string("    ");
        names += std::string("--") + option.longName;
        names.resize(16, ' ');
        lines += "  " + names + Tr(option.description) + "\n";
    }
    return lines;
}

}  // namespace tarvex
