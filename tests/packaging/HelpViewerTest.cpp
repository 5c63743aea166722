// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <string>
#include <vector>

#include "helpviewer/HelpText.h"
#include "helpviewer/HelpWindow.h"
#include "platform/Translation.h"
#include "support/LanguageScope.h"
#include "support/TempDir.h"

namespace tarvex::test {
namespace {

using test::TempDir;
using test::WriteFile;

// Checks the help viewer from file to window: LoadHelpText turns a path into a HelpText with
// either the file's text or an error message, and HelpWindow shows whichever it gets. The window
// tests call App() first, because Qt widgets need a QApplication; the loading tests do without it.
// The last test reads the shipped help file and looks for the words the program's users need.
QApplication& App() {
    // QApplication keeps references to argc and argv, so both must live as long as it does. The
    // static app is built on the first call and shared afterwards, since a process may hold just
    // one.
    static int argc = 1;
    static char name[] = "HelpViewerTest";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

TEST(LoadHelpText, ReadsTheFileAsUtf8WithPlainLineEnds) {
    TempDir dir;
    // The literal is split before ABC because a hex escape takes in every hex digit that follows,
    // and A, B and C are hex digits.
    WriteFile(dir / "tarvex.hlp",
              "73 de DL\xc3\xb6"
              "ABC\r\nsecond line\r\n");
    const HelpText help = LoadHelpText(QString::fromStdString(dir / "tarvex.hlp"));
    EXPECT_TRUE(help.opened);
    EXPECT_EQ(help.text, QString::fromUtf8("73 de DL\xc3\xb6"
                                           "ABC\nsecond line\n"));
}

TEST(LoadHelpText, NamesThePathAndTheReasonWhenTheFileCannotBeOpened) {
    TempDir dir;
    // A folder exists but cannot be read as a file, which gives a second kind of failure beside
    // the missing name.
    test::MakeFolder(dir / "folder.hlp");
    for (const std::string& path : {dir / "missing.hlp", dir / "folder.hlp"}) {
        const QString name = QString::fromStdString(path);
        const HelpText help = LoadHelpText(name);
        EXPECT_FALSE(help.opened) << path;
        const QString start = "The help file " + name + " could not be opened: ";
        EXPECT_TRUE(help.text.startsWith(start)) << help.text.toStdString();
        // The text must be longer than its fixed start, so an empty reason fails without tying the
        // test to the system's wording.
        EXPECT_GT(help.text.size(), start.size()) << "no reason given for " << path;
    }
}

// Beside tarvex.hlp lie the German help and one for Swiss German; the user's languages pick.
TEST(TranslatedHelpFile, IsTheFirstWantedLanguagesFileBesideTheEnglishOne) {
    TempDir dir;
    for (const char* name : {"tarvex.hlp", "tarvex.de.hlp", "tarvex.de_CH.hlp"})
        WriteFile(dir / name, "help\n");
    const QString english = QString::fromStdString(dir / "tarvex.hlp");
    const struct {
        std::vector<std::string> languages;
        const char* shown;
    } cases[] = {
        {{}, "tarvex.hlp"},
        {{"C"}, "tarvex.hlp"},
        {{"de_DE.UTF-8"}, "tarvex.de.hlp"},
        {{"de_AT"}, "tarvex.de.hlp"},
        {{"de_CH.UTF-8@euro"}, "tarvex.de_CH.hlp"},
        {{"de"}, "tarvex.de.hlp"},
        {{"fr_FR", "de_DE"}, "tarvex.de.hlp"},
        {{"ja_JP.UTF-8"}, "tarvex.hlp"},
        // English wanted first is the English help, whatever comes after it.
        {{"en_GB", "de_DE"}, "tarvex.hlp"},
        {{"en", "de"}, "tarvex.hlp"},
    };
    for (const auto& c : cases) {
        std::string wanted;
        for (const std::string& language : c.languages) wanted += language + ' ';
        EXPECT_EQ(TranslatedHelpFile(english, c.languages), QString::fromStdString(dir / c.shown))
            << "languages: " << wanted;
    }
    // Without a translation beside it, the English file is the one.
    TempDir alone;
    WriteFile(alone / "tarvex.hlp", "help\n");
    const QString only = QString::fromStdString(alone / "tarvex.hlp");
    EXPECT_EQ(TranslatedHelpFile(only, {"de_DE.UTF-8"}), only);
}

TEST(HelpWindow, ShowsTheTextReadOnlyUnderItsTitle) {
    App();
    const HelpWindow window({true, QStringLiteral("1. What TARVEX does\n")});
    EXPECT_EQ(window.windowTitle(), QStringLiteral("TARVEX Help"));
    EXPECT_TRUE(window.textView()->isReadOnly());
    EXPECT_EQ(window.textView()->toPlainText(), QStringLiteral("1. What TARVEX does\n"));
}

TEST(HelpWindow, ShowsTheMessageOfAFileThatCouldNotBeOpened) {
    App();
    TempDir dir;
    const QString missing = QString::fromStdString(dir / "tarvex.hlp");
    const HelpWindow window(LoadHelpText(missing));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("TARVEX Help"));
    EXPECT_TRUE(window.textView()->toPlainText().contains(missing));
}

// The help files shipped with the program, English and each translation, explain every
// button and every setting by the captions the windows show in their language.
TEST(ShippedHelpFile, IsUtf8AndCoversEveryButtonSettingAndRunModeInItsLanguage) {
    // Language, and the words of the help only, for the default archive folder.
    const struct {
        const char* language;
        const char* downloads;
    } languages[] = {{"C", "downloads folder"}, {"de_DE.UTF-8", "Download-Ordner"}};
    // The windows' captions, as the catalogue has them.
    const char* const captions[] = {
        // the ten buttons
        "&7decode dir", "&Old7plus dir", "&Archives", "&Info Files", "&Help", "A&bout", "&Setup",
        "&Close", "&Minimize", "&On Top",
        // the setup dialog
        "Move Archives", "Info to Message", "Kill Info Files", "Kill Decoded 7+",
        "Kill UnDecoded 7+", "Days", "Move Archives Path", "Archive Extensions", "Split Extensions",
        "Info Extensions", "Your CallSign", "Cancel", "Save Setup", "Help",
        // the run modes
        "Run Hide", "Run Iconic", "Run Normal", "Run Iconic and Exit", "Run Normal and Exit"};
    const char* const everywhere[] = {
        // the four sections and fourteen keys
        "[Options]", "[Files Options]", "[Kill Options]", "[Kill Times]", "YourCall=NoCall",
        "RunMode=2", "InfoPattern=*.inf", "ArchPattern=*.a*;*.zip;*.exe",
        "SplitPattern=*.7*;*.p*;*.err;*.cor", "MovedPath=", "Info2Message=0", "KillInfo=0",
        "KillUnDecoded=0", "KillDecoded=0", "MoveArchives=0", "KillInfoTime=7", "KillUnDecTime=90",
        "KillDecodedTime=3",
        // where the reports go, and the default archive folder on Windows
        "mail/receive", "1ED1A3A8.TXT", "c:\\wfwg\\apps\\qortam\\download"};
    for (const auto& l : languages) {
        const LanguageScope scope(l.language);
        const QString path =
            TranslatedHelpFile(QStringLiteral(TARVEX_HELP_FILE), {std::string(l.language)});
        const HelpText help = LoadHelpText(path);
        ASSERT_TRUE(help.opened) << help.text.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString decoded = utf8(file.readAll());
        EXPECT_FALSE(utf8.hasError()) << path.toStdString() << " is not valid UTF-8";

        std::vector<QString> required;
        for (const char* caption : captions)
            required.push_back(QString::fromUtf8(Tr(caption)).remove(u'&'));
        for (const char* text : everywhere) required.push_back(QString::fromUtf8(text));
        required.push_back(QString::fromUtf8(l.downloads));
        for (const QString& text : required)
            EXPECT_TRUE(help.text.contains(text))
                << "not in " << path.toStdString() << ": " << text.toStdString();
    }
    // The German help is a file of its own beside the English one.
    EXPECT_NE(TranslatedHelpFile(QStringLiteral(TARVEX_HELP_FILE), {"de_DE.UTF-8"}),
              QStringLiteral(TARVEX_HELP_FILE));
}

}  // namespace
}  // namespace tarvex::test
