// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpviewer/HelpText.h"

#include <QFile>

namespace tarvex {
namespace {

HelpText Unopened(const QString& path, const QString& reason) {
    return {false, QStringLiteral("The help file ") + path +
                       QStringLiteral(" could not be opened: ") + reason};
}

}  // namespace

HelpText LoadHelpText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return Unopened(path, file.errorString());
    // readAll() has no failure result of its own: without the error check that follows, a read
    // that broke off would pass for a short or empty help file. A file that is really empty counts
    // as opened.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return Unopened(path, file.errorString());
    return {true, QString::fromUtf8(bytes)};
}

}  // namespace tarvex
