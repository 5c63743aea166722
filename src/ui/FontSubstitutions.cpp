// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FontSubstitutions.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include "ui/ClassicLook.h"

namespace tarvex::ui {

void InstallFontSubstitutions() {
    // Looking the candidates up loads the whole font database, which a run that never shows a
    // window does without; so this runs when the first window is built or shown, and only once.
    static bool installed = false;
    if (installed) return;
    installed = true;
    // Narrow faces of about the same width first, so that the captions fit their buttons as
    // they did; the wide DejaVu Sans only when nothing narrower is there.
    const QStringList candidates = {
        QStringLiteral("Microsoft Sans Serif"),
        QStringLiteral("Arial"),
        QStringLiteral("Liberation Sans"),
        QStringLiteral("Nimbus Sans"),
        QStringLiteral("Helvetica"),
        QStringLiteral("FreeSans"),
        QStringLiteral("Noto Sans"),
        QStringLiteral("DejaVu Sans Condensed"),
        QStringLiteral("DejaVu Sans"),
    };
    QStringList substitutes;
    for (const QString& family : candidates)
        if (QFontDatabase::hasFamily(family)) substitutes << family;
    substitutes << QStringLiteral("sans-serif");
    QFont::insertSubstitutions(QString::fromLatin1(kSansSerif), substitutes);
}

}  // namespace tarvex::ui
