// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>

class QTranslator;

// Qt's own texts in the user's language, for tarvex and tarvex-help alike: Qt Core only.
namespace tarvex::ui {

// Installs Qt's own translations (qtbase_*.qm in Qt's translations folder, which Debian's
// qt6-translations-l10n fills) for `locale`, so that what Qt itself writes, the standard
// buttons and the text boxes' context menus, reads as in every other Qt program of the
// desktop; TARVEX's own texts stay as they are. Returns the translator, which the application
// owns, or null where there is none for `locale` (C has none). Call it once the application
// exists and before its first window.
QTranslator* InstallQtTranslations(const QLocale& locale = QLocale());

}  // namespace tarvex::ui
