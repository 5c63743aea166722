// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Text.h"

namespace tarvex::ui {

// Incoming text is decoded by Utf16Of before it becomes a QString; outgoing text relies on Qt's
// own UTF-8 encoder.
QString FromBytes(const Utf8Text& text) {
    const std::u16string characters = Utf16Of(text);
    return QString::fromUtf16(characters.data(), static_cast<qsizetype>(characters.size()));
}

std::string ToBytes(const QString& text) {
    return text.toStdString();
}

}  // namespace tarvex::ui
