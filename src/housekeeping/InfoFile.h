// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex {

// An information file is a few lines of text; anything larger is not converted.
inline constexpr std::uint64_t kInfoFileMaxBytes = 1024 * 1024;

// The lines of a text, without their ends. A line ends at CR LF, at a lone LF or at a lone
// CR; a last line without an end is a line too, so "" has no line and "\r\n" one empty one.
// The bytes of each line are kept as they are.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace tarvex
