// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace tarvex::ui {

// The core's texts are bytes. They are shown as UTF-8 when they are valid UTF-8, otherwise
// as Latin-1, so that every byte shows as some character and nothing is lost.
QString FromBytes(std::string_view bytes);
// What the user typed, as the bytes the core keeps (UTF-8).
std::string ToBytes(const QString& text);

}  // namespace tarvex::ui
