// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace tarvex {

// Why `programDir` cannot be the terminal directory of a start, in one line for standard error
// that says how to set one up: it holds no readable Tarvex.ini, and none could be saved there,
// so that a first start could only end in a failed save (plain `tarvex` from the PATH takes the
// installed program's folder). Nothing when it may be one.
std::optional<std::string> NotATerminalDirectory(const std::string& programDir);

}  // namespace tarvex
