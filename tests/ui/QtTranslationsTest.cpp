// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts in the user's language: the standard button and a text box's context menu as
// the windows and the help viewer make them.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTranslator>
#include <memory>

#include "ui/QtTranslations.h"

namespace tarvex::test {
namespace {

// The texts of a context menu's entries, without their access keys and shortcuts.
QStringList EntryTexts(QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    return texts;
}

TEST(QtTranslations, QtsOwnTextsSpeakTheUsersLanguage) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(folder + QStringLiteral("/qtbase_de.qm")))
        GTEST_SKIP() << "no qtbase_de.qm in " << folder.toStdString()
                     << " (Debian's qt6-translations-l10n is not installed)";
    const struct {
        const char* locale;
        const char* close;
        const char* undo;
        const char* copy;
    } cases[] = {
        {"de_DE", "Schließen", "Rückgängig", "Kopieren"},
        {"en_US", "Close", "Undo", "Copy"},
        {"C", "Close", "Undo", "Copy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // Gone, and uninstalled, at the end of the case.
        const std::unique_ptr<QTranslator> translator(
            ui::InstallQtTranslations(QLocale(QString::fromLatin1(c.locale))));
        QDialogButtonBox buttons(QDialogButtonBox::Close);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Close)->text(), QString::fromUtf8(c.close));
        QLineEdit box;
        const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
        const QStringList texts = EntryTexts(*menu);
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.undo))) << texts.join(',').toStdString();
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.copy))) << texts.join(',').toStdString();
    }
}

}  // namespace
}  // namespace tarvex::test
