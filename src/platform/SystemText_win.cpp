// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SystemText.h"
#include "platform/WinText.h"

namespace tarvex {

// A character the code page lacks becomes the system's default character ("?").
std::string SystemTextToUtf8(std::string_view systemText) {
    return win::Narrow(win::Widen(systemText, CP_ACP));
}

std::string Utf8ToSystemText(std::string_view utf8) {
    return win::Narrow(win::Widen(utf8), CP_ACP);
}

}  // namespace tarvex
