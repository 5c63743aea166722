// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>

#include "platform/TextKinds.h"

namespace tarvex::ui {

// The one way the program's text gets into a window: its characters as Utf16Of reads them,
// so text that is not UTF-8 shows as code page 1252 there, as everywhere.
QString FromBytes(const Utf8Text& text);
// What the user typed, as the program's text (UTF-8).
std::string ToBytes(const QString& text);

}  // namespace tarvex::ui
