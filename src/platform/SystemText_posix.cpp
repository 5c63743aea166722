// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SystemText.h"

namespace tarvex {

// Both directions copy the bytes unchanged and unchecked, so text that is not UTF-8 passes too.
std::string SystemTextToUtf8(std::string_view systemText) {
    return std::string(systemText);
}

std::string Utf8ToSystemText(std::string_view utf8) {
    return std::string(utf8);
}

}  // namespace tarvex
