// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include "ui/QtWindowSystem.h"

namespace tarvex::test {
namespace {

// Checks the program's message boxes in two steps: the conversion of line breaks on plain strings,
// then a finished box with its button, colours and width. The texts mix LF CR, CR LF and single
// characters, and each of these must come out as one break. A pair therefore has to be recognized
// before its single characters.
TEST(MessageBoxText, EachLineBreakOfTheProgramsTextsIsOneBreak) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        // The configuration summary and the save error: LF CR, doubled for an empty line.
        {".Undecoded Time : 90 Days\n\r.Kill Undecoded : No\n\r\n\r.Decoded Time : 3 Days\n\r",
         ".Undecoded Time : 90 Days\n.Kill Undecoded : No\n\n.Decoded Time : 3 Days\n"},
        {"Cant write the .INI file!\n\r\n\rCheck your configuration\n\r\n\r",
         "Cant write the .INI file!\n\nCheck your configuration\n\n"},
        // The first-run message: CR LF.
        {"Tarvex.ini file not found!\r\nNow writing a new .INI file\r\n",
         "Tarvex.ini file not found!\nNow writing a new .INI file\n"},
        {"a\nb\rc", "a\nb\nc"},
        {"Please Set Your CallSign", "Please Set Your CallSign"},
    };
    // On failure the text is printed with its control characters escaped, since raw CR and LF
    // would garble the message.
    for (const Case& c : cases)
        EXPECT_EQ(ui::MessageBoxText(c.text).toStdString(), c.shown)
            << ::testing::PrintToString(std::string(c.text));
}

TEST(MessageBox, HasOneOkButtonWithoutIconsTheWholeTitleAndTheGreyLook) {
    const auto box = ui::MakeMessageBox("Please Set Your CallSign");
    box->show();
    // The width is final only after the box has been laid out and shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    EXPECT_EQ(box->windowTitle(), "TARVEX v.3.30.beta");
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    ASSERT_EQ(box->buttons().size(), 1);
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->icon().isNull()) << "no tick on the OK button";
    EXPECT_EQ(box->style()->name().toLower(), "windows");
    EXPECT_EQ(box->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(ok->palette().color(QPalette::Button), QColor(192, 192, 192));
    // Measured in the title bar's font, as a box sized for its short message alone could cut off
    // the title.
    const int title = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"))
                          .horizontalAdvance(box->windowTitle());
    EXPECT_GE(box->width(), title + 100)
        << "room for the whole caption beside the title bar's buttons";
    // The label is reached by the object name that Qt gives it.
    EXPECT_EQ(box->findChild<QLabel*>("qt_msgbox_label")->text(), "Please Set Your CallSign");
}

}  // namespace
}  // namespace tarvex::test
