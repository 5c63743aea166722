// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpviewer/HelpText.h"

#include <QFile>
#include <QFileInfo>

#include "platform/Translation.h"

namespace tarvex {
namespace {

// Chooses the help file for the user's languages and reads it. TranslatedHelpFile only picks a
// path; LoadHelpText reads a path whole and returns either the text or, through Unopened, a
// message in its place.
HelpText Unopened(const QString& path, const QString& reason) {
    return {false, QString::fromStdString(Fill(Tr("The help file %1 could not be opened: %2"),
                                               {path.toStdString(), reason.toStdString()}))};
}

}  // namespace

HelpText LoadHelpText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return Unopened(path, file.errorString());
    const QByteArray bytes = file.readAll();
    // readAll cannot report a failure itself, so without this check a text cut short would pass as
    // complete.
    if (file.error() != QFileDevice::NoError) return Unopened(path, file.errorString());
    return {true, QString::fromUtf8(bytes)};
}

QString TranslatedHelpFile(const QString& path, const std::vector<std::string>& languages) {
    const QFileInfo english(path);
    // For help/tarvex.hlp the stem is "help/tarvex." and the extension ".hlp", so "de" gives
    // help/tarvex.de.hlp.
    const QString stem = english.path() + u'/' + english.completeBaseName() + u'.';
    const QString extension = u'.' + english.suffix();
    for (const std::string& language : languages) {
        // de_DE.UTF-8@euro: the language and its country, then the language alone.
        const QString wanted =
            QString::fromStdString(language.substr(0, language.find_first_of(".@")));
        if (wanted.isEmpty() || wanted == QLatin1String("C") || wanted == QLatin1String("POSIX"))
            continue;
        // English is the source: tarvex.hlp itself, not a file beside it.
        if (wanted == QLatin1String("en") || wanted.startsWith(QLatin1String("en_"))) break;
        for (const QString& name : {wanted, wanted.section(u'_', 0, 0)}) {
            const QString translated = stem + name + extension;
            if (QFileInfo(translated).isFile()) return translated;
        }
    }
    // Reached at English or when no translation is found. Whether this file exists is not checked
    // here; LoadHelpText finds out on opening it.
    return path;
}

}  // namespace tarvex
