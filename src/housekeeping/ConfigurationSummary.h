// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "settings/Settings.h"

namespace tarvex {

// The run mode's name in the configuration summary ("Hide and Exit" ... "Normal On Top and
// Exit" for 0 to 8, in the user's language); the empty text for any other value.
std::string SummaryRunModeName(int runMode);

// The fourteen lines of the configuration summary, each ending in LF CR (in that order),
// with the separator doubled after the lines that close a group; the labels and the values'
// words (Yes, No, Days, the run mode) in the user's language, the settings' texts as stored.
std::string ConfigurationSummaryText(const Settings& settings);

}  // namespace tarvex
