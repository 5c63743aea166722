// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Text.h"

#include <QStringDecoder>

namespace tarvex::ui {

// Decodes the core's bytes for Qt and encodes text back. A lone byte E9 is invalid UTF-8, so it
// shows as Latin-1 é, and ToBytes returns it as C3 A9.
QString FromBytes(std::string_view bytes) {
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // Stateless makes a sequence cut off at the end count as an error; ConvertInitialBom keeps a
    // leading byte order mark in the text.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8(view);
    if (!utf8.hasError()) return text;
    return QString::fromLatin1(view);
}

std::string ToBytes(const QString& text) {
    return text.toStdString();
}

}  // namespace tarvex::ui
