// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "UiFixture.h"
#include "ui/AboutBox.h"
#include "ui/Panel.h"
#include "ui/TextViewer.h"

namespace tarvex::test {
namespace {

// Drives the text viewer and the about box of a running program and checks their layout, the
// decoding of the text, editing and closing. A window has two sides here: the program's own state,
// asked through Exists(), and the widget that views hands out. Closing ends the first at once,
// while the widget is cleared away by DeleteClosedWindows. So the tests ask Exists() or
// isVisible() first, then delete, then look for the window by name, and use no pointer to a closed
// widget after that. AboutBoxTest reuses the start-up and adds the click that opens the box.
class ViewerAboutTest : public UiTest {
protected:
    void SetUp() override {
        WriteSettings();
        Start();
    }
    // Lists the information files and shows the first in the viewer, as the right button does.
    QWidget* View(const std::string& name, const std::string& bytes) {
        // The file must be on disk before the scan, and the scan must come before the view, which
        // shows what the scan listed. The result can be null, so callers assert on it before using
        // it.
        WriteFile(dir / ("7decode/" + name), bytes);
        program.housekeeping.ScanInfoFiles();
        program.housekeeping.ViewInfoFile(2);
        return views->viewer();
    }
    QPlainTextEdit* ViewerText() const { return Control<QPlainTextEdit>(views->viewer(), "Text1"); }
};

TEST_F(ViewerAboutTest, TheViewerIsASmallBoxWithoutScrollBarsInAFixedWidthFont) {
    QWidget* viewer = View("a.inf", "text");
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->objectName(), "TARVSHOW");
    EXPECT_EQ(viewer->size(), QSize(202, 84));
    // Equal minimum and maximum sizes mean that the box cannot be resized.
    EXPECT_EQ(viewer->minimumSize(), viewer->maximumSize());
    EXPECT_EQ(viewer->pos(), QPoint(160, 68));
    EXPECT_TRUE(viewer->windowFlags().testFlag(Qt::FramelessWindowHint));
    QWidget* panel = Control(viewer, "VSElastic1");
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 202, 84));
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(192, 192, 192));

    QPlainTextEdit* text = ViewerText();
    // mapTo gives the position within the viewer whatever widget is the direct parent. The margin
    // is 4 pixels on every side: 4 + 194 + 4 = 202 across and 4 + 76 + 4 = 84 down.
    EXPECT_EQ(QRect(text->mapTo(viewer, QPoint(0, 0)), text->size()), QRect(4, 4, 194, 76));
    EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The family is compared with the system's fixed-width font instead of a literal name, because
    // it differs from machine to machine.
    EXPECT_EQ(text->font().family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    EXPECT_EQ(text->font().pointSize(), 9);
    // The text takes edits on purpose; the test of unsaved edits further down depends on it.
    EXPECT_FALSE(text->isReadOnly());
}

// One row of the encoding table: the bytes put in the file and the text expected on screen. Both
// are C strings, so a row cannot hold a NUL byte.
struct Bytes {
    const char* file;
    const char* shown;  // UTF-8
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Bytes.
// PrintToString escapes bytes that are not printable, which keeps rows that are not UTF-8 readable
// in the test output.
void PrintTo(const Bytes& bytes, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(bytes.file));
}
class ViewerTextTest : public ViewerAboutTest, public ::testing::WithParamInterface<Bytes> {};

TEST_P(ViewerTextTest, ShowsUtf8AsSuchAndAnyOtherBytesAsCodePage1252) {
    ASSERT_NE(View("a.inf", GetParam().file), nullptr);
    EXPECT_EQ(ViewerText()->toPlainText(), QString::fromUtf8(GetParam().shown));
}

// The choice is made for the whole text: in the third row E9 is followed by a blank, which is not
// valid UTF-8, so both E9 and C3 are read as code page 1252. The fourth row uses bytes which
// Latin-1 would turn into control characters, so it tells the two code pages apart. The second
// literal is split because the hex escape \x9F would otherwise swallow the letter e. Line ends
// come back from the widget as a single LF.
INSTANTIATE_TEST_SUITE_P(Encodings, ViewerTextTest,
                         ::testing::Values(Bytes{"plain 7PLUS info\r\nsecond line\r\n",
                                                 "plain 7PLUS info\nsecond line\n"},
                                           Bytes{"Gr\xC3\xBC\xC3\x9F"
                                                 "e",
                                                 "Grüße"},
                                           Bytes{"caf\xE9 \xC3", "café Ã"},
                                           Bytes{"\x80 \x8A\x9F", "€ ŠŸ"}, Bytes{"", ""}));

TEST_F(ViewerAboutTest, EditsInTheViewerAreNeverSavedAndADoubleClickClosesIt) {
    ASSERT_NE(View("a.inf", "original\r\n"), nullptr);
    QPlainTextEdit* text = ViewerText();
    // Mouse events go to the viewport, the child that receives them in a scrolling text widget,
    // while the keys go to the widget itself.
    QTest::mouseClick(text->viewport(), Qt::LeftButton);
    QTest::keyClicks(text, "typed ");
    EXPECT_TRUE(text->toPlainText().contains("typed ")) << "the text takes edits";
    QTest::mouseClick(text->viewport(), Qt::LeftButton);
    EXPECT_TRUE(program.viewer.Exists()) << "a single click does not close it";

    DoubleClick(text->viewport());
    EXPECT_FALSE(program.viewer.Exists());
    DeleteClosedWindows();
    EXPECT_EQ(TopLevel("TARVSHOW"), nullptr);
    // Comparing the whole file, CR LF included, also catches a save that changed nothing but the
    // line ends.
    EXPECT_EQ(ReadFile(dir / "7decode/a.inf"), "original\r\n");
}

class AboutBoxTest : public ViewerAboutTest {
protected:
    // Opens the box through the main window's button, so the path from the click to the window is
    // tested too. Returns null if no box came up.
    QWidget* Open() {
        QTest::mouseClick(MainControl("cmdAbout"), Qt::LeftButton);
        return views->aboutBox();
    }
};

TEST_F(AboutBoxTest, ShowsNameVersionPurposeAuthorAndNoticeAsDesigned) {
    QWidget* about = Open();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->objectName(), "TARVABT");
    EXPECT_EQ(about->windowTitle(), "About TARVEX");
    EXPECT_FALSE(about->windowFlags().testFlag(Qt::FramelessWindowHint)) << "a title bar";
    EXPECT_EQ(about->size(), QSize(363, 166));
    EXPECT_EQ(about->pos(), QPoint(113, 108));

    auto* panel = Control<ui::Panel>(about, "VSElastic1");
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 363, 166));
    EXPECT_TRUE(panel->caption().contains("TARVEX"));
    EXPECT_TRUE(panel->caption().contains("3.30"));
    EXPECT_TRUE(panel->caption().contains("2026"));
    const QStringList lines = panel->caption().split('\n');
    EXPECT_EQ(lines.size(), 3) << "name and version, purpose, author";
    // A line must be narrower than 363 - 16 = 347 pixels in the panel's own font, or it would not
    // fit on one row of the box.
    for (const QString& line : lines)
        EXPECT_LT(panel->fontMetrics().horizontalAdvance(line), 363 - 16)
            << "one line: " << line.toStdString();
    EXPECT_EQ(panel->palette().color(QPalette::Active, QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(192, 192, 192));
    // This is the family asked for, which Qt reports even when another face is substituted, so the
    // check does not need the font to be installed.
    EXPECT_EQ(panel->font().family(), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(panel->font().pointSizeF(), 13.5);

    auto* notice = Control<QLabel>(about, "Label1");
    EXPECT_EQ(notice->geometry(), QRect(16, 96, 329, 53));
    EXPECT_TRUE(notice->text().contains("warranty"));
    EXPECT_TRUE(notice->text().contains("GNU General Public License, version 3 or later"));
    // The wrapped text at the label's width of 329 may be at most 53 high; a longer notice or a
    // wider face would be cut off at the bottom.
    EXPECT_LE(notice->heightForWidth(notice->width()), notice->height()) << "the notice fits";
    EXPECT_EQ(notice->palette().color(QPalette::Active, QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(notice->font().family(), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(notice->font().pointSizeF(), 9.75);
}

TEST_F(AboutBoxTest, ADoubleClickOnThePanelClosesItButNotOneOnTheNotice) {
    QWidget* about = Open();
    ASSERT_NE(about, nullptr);
    // The box is modal: the main window stays disabled until the box is closed, and the double
    // click on the notice must not change that.
    EXPECT_FALSE(MainWindow()->isEnabled());
    DoubleClick(Control(about, "Label1"));
    EXPECT_TRUE(program.about.Exists());
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(MainWindow()->isEnabled());

    // The point (20, 20) is on the bare panel, above the notice, which begins at y = 96.
    DoubleClick(Control(about, "VSElastic1"), {20, 20});
    EXPECT_FALSE(program.about.Exists());
    DeleteClosedWindows();
    EXPECT_EQ(TopLevel("TARVABT"), nullptr);
    EXPECT_TRUE(MainWindow()->isEnabled());
    // An access key works only in the active window, so the main window is activated before Alt+A
    // is sent.
    Activate(MainWindow());
    QTest::keyClick(MainWindow(), Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(program.housekeeping.VSElastic2.Text(), "No Rebuilt Archives in 7decode dir.")
        << "the buttons work again";
}

TEST_F(AboutBoxTest, ClosingItFromItsTitleBarEnablesTheMainWindowToo) {
    QWidget* about = Open();
    ASSERT_NE(about, nullptr);
    // close() takes the path of the title bar's button and not that of the double click, yet must
    // end in the same state. The two checks after it come before the deletion, so the main window
    // has to be enabled by the closing itself.
    about->close();
    EXPECT_FALSE(program.about.Exists());
    EXPECT_TRUE(MainWindow()->isEnabled());
    DeleteClosedWindows();
    EXPECT_EQ(TopLevel("TARVABT"), nullptr);
}

TEST_F(AboutBoxTest, ShutDownClosesItAndAReopenedBoxIsANewWindow) {
    QWidget* first = Open();
    ASSERT_NE(first, nullptr);
    // The first box is closed and deleted before the second click, so the second must be made
    // anew. Its address may repeat the first one's, so comparing the pointers would prove nothing.
    program.CloseAbout();
    DeleteClosedWindows();
    QWidget* second = Open();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    program.ShutDown();
    EXPECT_FALSE(program.about.Exists());
    // second is still a valid pointer here, because the closed window is deleted only in the next
    // step.
    EXPECT_FALSE(second->isVisible());
    DeleteClosedWindows();
    EXPECT_EQ(TopLevel("TARVABT"), nullptr);
}

}  // namespace
}  // namespace tarvex::test
