// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "settings/Settings.h"

namespace tarvex {

// The run mode's name in the configuration summary ("Hide and Exit" ... "Normal On Top and
// Exit" for 0 to 8); the empty text for any other value.
std::string SummaryRunModeName(int runMode);

// The fourteen lines of the configuration summary, each ending in LF CR (in that order),
// with the separator doubled after the lines that close a group.
std::string ConfigurationSummaryText(const Settings& settings);

}  // namespace tarvex
