// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <string>

#include "helpviewer/HelpText.h"
#include "helpviewer/HelpWindow.h"
#include "support/TempDir.h"

namespace tarvex::test {
namespace {

using test::TempDir;
using test::WriteFile;

QApplication& App() {
    static int argc = 1;
    static char name[] = "HelpViewerTest";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

TEST(LoadHelpText, ReadsTheFileAsUtf8WithPlainLineEnds) {
    TempDir dir;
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
    test::MakeFolder(dir / "folder.hlp");
    for (const std::string& path : {dir / "missing.hlp", dir / "folder.hlp"}) {
        const QString name = QString::fromStdString(path);
        const HelpText help = LoadHelpText(name);
        EXPECT_FALSE(help.opened) << path;
        const QString start = "The help file " + name + " could not be opened: ";
        EXPECT_TRUE(help.text.startsWith(start)) << help.text.toStdString();
        EXPECT_GT(help.text.size(), start.size()) << "no reason given for " << path;
    }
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

// The help file shipped with the program explains every button and every setting.
TEST(ShippedHelpFile, IsUtf8AndCoversEveryButtonSettingAndRunMode) {
    const HelpText help = LoadHelpText(QStringLiteral(TARVEX_HELP_FILE));
    ASSERT_TRUE(help.opened) << help.text.toStdString();
    QFile file(QStringLiteral(TARVEX_HELP_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(file.readAll());
    EXPECT_FALSE(utf8.hasError()) << "the help file is not valid UTF-8";

    const char* const required[] = {
        // the ten buttons
        "7decode dir", "Old7plus dir", "Archives", "Info Files", "Help", "About", "Setup", "Close",
        "Minimize", "On Top",
        // the four sections and fourteen keys
        "[Options]", "[Files Options]", "[Kill Options]", "[Kill Times]", "YourCall=NoCall",
        "RunMode=2", "InfoPattern=*.inf", "ArchPattern=*.a*;*.zip;*.exe",
        "SplitPattern=*.7*;*.p*;*.err;*.cor", "MovedPath=", "Info2Message=0", "KillInfo=0",
        "KillUnDecoded=0", "KillDecoded=0", "MoveArchives=0", "KillInfoTime=7", "KillUnDecTime=90",
        "KillDecodedTime=3",
        // the run modes and where the reports go
        "Run Hide", "Run Iconic", "Run Normal", "Run Iconic and Exit", "Run Normal and Exit",
        "mail/receive", "1ED1A3A8.TXT",
        // the default archive folder here, and on Windows
        "downloads folder", "c:\\wfwg\\apps\\qortam\\download"};
    for (const char* text : required)
        EXPECT_TRUE(help.text.contains(QString::fromUtf8(text))) << "not in the help: " << text;
}

}  // namespace
}  // namespace tarvex::test
