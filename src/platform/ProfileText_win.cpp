// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProfileText.h"
#include "platform/WinText.h"

namespace tarvex {

// A character the code page lacks becomes the system's default character ("?").
std::string ProfileTextToUtf8(std::string_view profileText) {
    return win::Narrow(win::Widen(profileText, CP_ACP));
}

std::string Utf8ToProfileText(std::string_view utf8) {
    return win::Narrow(win::Widen(utf8), CP_ACP);
}

}  // namespace tarvex
