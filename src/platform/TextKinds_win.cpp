// SPDX-License-Identifier: GPL-3.0-or-later
// On Windows the system's bytes are in the ANSI code page, the program's text in UTF-8.
#include "platform/TextKinds.h"
#include "platform/WinText.h"

namespace tarvex {

SystemBytes ToSystemBytes(const Utf8Text& text) {
    const std::u16string characters = Utf16Of(text);
    return SystemBytes(win::Narrow(
        std::wstring_view(reinterpret_cast<const wchar_t*>(characters.data()), characters.size()),
        CP_ACP));
}

Utf8Text FromSystemBytes(const SystemBytes& bytes) {
    return Utf8Text(win::Narrow(win::Widen(bytes.bytes(), CP_ACP)));
}

}  // namespace tarvex
