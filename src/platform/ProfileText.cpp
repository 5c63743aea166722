// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProfileText.h"

namespace tarvex {

// Copies the bytes as they are, so bytes that are not UTF-8 stay so.
std::string ProfileTextToUtf8(std::string_view profileText) {
    return std::string(profileText);
}

std::string Utf8ToProfileText(std::string_view utf8) {
    return std::string(utf8);
}

}  // namespace tarvex
