// SPDX-License-Identifier: GPL-3.0-or-later
// What the window system asks of the windows: to close (as WM_DELETE_WINDOW does), and who
// takes the keyboard and stands in front afterwards.
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QWindow>

#include "UiFixture.h"
#include "ui/AboutBox.h"
#include "ui/SetupDialog.h"
#include "ui/TextViewer.h"

namespace tarvex::test {
namespace {

// Checks how the setup dialog, viewer, About box and main window answer a close request or the
// Escape key, and which window has the keyboard afterwards. Tests open a window through the main
// window's buttons or the housekeeping, close it, flush the deferred deletions and then compare
// the program's state with the views. Where both ways of closing are tried, they run one after the
// other in the same program, so the second pass also shows that the window can be opened again.
// The last fixture starts without settings, where the setup dialog must stay.
class WindowSystemRequestsTest : public UiTest {
protected:
    void SetUp() override {
        WriteSettings();
        // The two texts differ so that a test can tell which row the viewer shows: row 1 gives
        // "second".
        WriteFile(dir / "7decode/a.inf", "first\r\n");
        WriteFile(dir / "7decode/b.inf", "second\r\n");
        Start();
    }
    // The window system's close request, delivered to the native window as a window
    // manager's WM_DELETE_WINDOW is.
    static void RequestClose(QWidget* window) {
        ASSERT_NE(window, nullptr);
        // A widget has a window handle only once its native window has been created, so the window
        // must have been shown before.
        ASSERT_NE(window->windowHandle(), nullptr);
        QCloseEvent event;
        // The event goes to the QWindow rather than the widget, so it passes through Qt's own
        // handling of a native close instead of a direct call to close().
        QApplication::sendEvent(window->windowHandle(), &event);
        DeleteClosedWindows();
    }
    QWidget* OpenSetup() {
        QTest::mouseClick(MainControl("cmdSetup"), Qt::LeftButton);
        // Activation gives the dialog the keyboard, so that a key sent to the application's focus
        // widget ends up in it.
        if (views->setupDialog()) Activate(views->setupDialog());
        return views->setupDialog();
    }
    QWidget* OpenAbout() {
        QTest::mouseClick(MainControl("cmdAbout"), Qt::LeftButton);
        if (views->aboutBox()) Activate(views->aboutBox());
        return views->aboutBox();
    }
    QWidget* ShowInfoFile(int row) {
        program.housekeeping.ScanInfoFiles();
        // The selection follows the scan because the row refers to the list the scan has just
        // made.
        program.housekeeping.SSFile1.Select(row);
        program.housekeeping.ViewInfoFile(2);
        return views->viewer();
    }
    // The main window is usable again: enabled, active, and a button's access key works.
    void ExpectMainWindowUsable() {
        EXPECT_TRUE(MainWindow()->isEnabled());
        EXPECT_TRUE(QTest::qWaitForWindowActive(MainWindow()))
            << "the main window has the keyboard";
        QTest::keyClick(MainWindow(), Qt::Key_A, Qt::AltModifier);
        // This message is the visible result of the button behind Alt+A, and shows that the key
        // reached it.
        EXPECT_EQ(program.housekeeping.VSElastic2.Text(), "No Rebuilt Archives in 7decode dir.");
    }
};

// The windows the user leaves with Escape and the window system with its close request: either
// closes the window as its own button would (Cancel, CloseViewer, OK), gives the keyboard back to
// the main window, and the window opens again as new.
enum class Closable { SetupDialog, Viewer, AboutBox };
struct ClosingCase {
    Closable window;
    bool escape;  // else the close request
};
void PrintTo(const ClosingCase& c, std::ostream* out) {
    const char* names[] = {"setup dialog", "viewer", "about box"};
    *out << names[static_cast<int>(c.window)] << (c.escape ? ", Escape" : ", close request");
}
std::string ClosingTestName(const ::testing::TestParamInfo<ClosingCase>& row) {
    const char* names[] = {"SetupDialog", "Viewer", "AboutBox"};
    return names[static_cast<int>(row.param.window)] +
           std::string(row.param.escape ? "Escape" : "CloseRequest");
}

class ClosingTest : public WindowSystemRequestsTest,
                    public ::testing::WithParamInterface<ClosingCase> {
protected:
    // Opens the window as the user does and makes it the active one; the viewer shows the
    // information file of row `row`.
    QWidget* Open(Closable window, int row = 0) {
        switch (window) {
            case Closable::SetupDialog:
                return OpenSetup();
            case Closable::Viewer:
                if (QWidget* viewer = ShowInfoFile(row)) {
                    Activate(viewer);
                    return viewer;
                }
                return nullptr;
            case Closable::AboutBox:
                return OpenAbout();
        }
        return nullptr;
    }
    bool ModelExists(Closable window) const {
        switch (window) {
            case Closable::SetupDialog:
                return program.setupDialog.Exists();
            case Closable::Viewer:
                return program.viewer.Exists();
            case Closable::AboutBox:
                return program.about.Exists();
        }
        return false;
    }
    QWidget* View(Closable window) const {
        switch (window) {
            case Closable::SetupDialog:
                return views->setupDialog();
            case Closable::Viewer:
                return views->viewer();
            case Closable::AboutBox:
                return views->aboutBox();
        }
        return nullptr;
    }
};

TEST_P(ClosingTest, EscapeOrACloseRequestClosesTheWindowAsItsButtonDoesAndItOpensAgain) {
    const ClosingCase& c = GetParam();
    QWidget* window = Open(c.window);
    ASSERT_NE(window, nullptr);
    // The about box is modal; the others leave the main window as it was.
    if (c.window == Closable::AboutBox) {
        EXPECT_FALSE(MainWindow()->isEnabled());
    }
    if (c.escape)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else
        RequestClose(window);
    DeleteClosedWindows();
    EXPECT_FALSE(ModelExists(c.window)) << "closed as its own button closes it";
    EXPECT_EQ(View(c.window), nullptr);
    ExpectMainWindowUsable();

    window = Open(c.window, 1);
    ASSERT_NE(window, nullptr) << "it opens again";
    EXPECT_TRUE(window->isVisible());
    if (c.window == Closable::Viewer) {
        EXPECT_EQ(window->pos(), QPoint(160, 68)) << "at its initial position";
        EXPECT_EQ(Control<QPlainTextEdit>(window, "Text1")->toPlainText(), "second\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ClosingTest,
                         ::testing::Values(ClosingCase{Closable::SetupDialog, false},
                                           ClosingCase{Closable::SetupDialog, true},
                                           ClosingCase{Closable::Viewer, false},
                                           ClosingCase{Closable::Viewer, true},
                                           ClosingCase{Closable::AboutBox, false},
                                           ClosingCase{Closable::AboutBox, true}),
                         ClosingTestName);

TEST_F(WindowSystemRequestsTest, CancelGivesTheFocusBackToTheControlThatHadIt) {
    QWidget* setupButton = MainControl("cmdSetup");
    QTest::mouseClick(setupButton, Qt::LeftButton);
    ASSERT_NE(views->setupDialog(), nullptr);
    Activate(views->setupDialog());
    // The main window has a control of this name too; searching under the dialog finds the
    // dialog's own.
    QTest::mouseClick(Control(views->setupDialog(), "VSElastic2"), Qt::LeftButton);
    DeleteClosedWindows();
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainWindow()));
    EXPECT_EQ(QApplication::focusWidget(), setupButton);
    EXPECT_EQ(setupButton->palette().color(QPalette::Active, QPalette::ButtonText),
              QColor(0, 0, 255));
}

TEST_F(WindowSystemRequestsTest, ASecondReleaseBringsTheViewerToTheFront) {
    QWidget* viewer = ShowInfoFile(0);
    ASSERT_NE(viewer, nullptr);
    Activate(MainWindow());  // the user clicks the main window, which comes to the front
    // The same pointer means the open viewer was reused; its text below shows that it took the new
    // file.
    EXPECT_EQ(ShowInfoFile(1), viewer) << "the same viewer";
    EXPECT_TRUE(QTest::qWaitForWindowActive(viewer)) << "the viewer is in front again";
    EXPECT_EQ(Control<QPlainTextEdit>(viewer, "Text1")->toPlainText(), "second\n");
}

TEST_F(WindowSystemRequestsTest, ACloseRequestForTheMainWindowShutsTheProgramDown) {
    // The viewer is opened first so that the shutdown has a second window to take down.
    ASSERT_NE(ShowInfoFile(0), nullptr);
    RequestClose(MainWindow());
    EXPECT_TRUE(program.Ended());
    EXPECT_FALSE(program.viewer.Exists());
}

// The disabled main window keeps its colours: black captions, a white list, the blue version.
TEST_F(WindowSystemRequestsTest, TheDisabledMainWindowKeepsItsColours) {
    auto colours = [&](const char* name, QPoint at) {
        QWidget* control = MainControl(name);
        return control->grab().toImage().pixelColor(at);
    };
    // Finds the darkest pixel, which in a control with a light face belongs to its caption. The
    // outer 3 pixels are skipped so that a dark border is not taken for text.
    auto darkest = [&](const char* name) {
        const QImage image = MainControl(name)->grab().toImage();
        QColor found(255, 255, 255);
        for (int y = 3; y < image.height() - 3; ++y)
            for (int x = 3; x < image.width() - 3; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.lightness() < found.lightness()) found = c;
            }
        return found;
    };
    // Anti-aliasing shades a glyph's darkest pixel by the face the machine has: black text
    // reads as black when that pixel is near black, and blue text when some pixels are clearly
    // blue.
    auto readsAsBlack = [](const QColor& c) { return c.lightness() < 64; };
    // Pure blue (0, 0, 255) passes, while the grey (192, 192, 192) fails because its red and green
    // are not below 96.
    auto readsAsBlue = [](const QColor& c) {
        return c.blue() > 160 && c.red() < 96 && c.green() < 96;
    };
    // These samples are taken while the main window is still enabled. Opening the About box
    // disables it, and Qt would then normally draw the controls in the greyed disabled colours, so
    // equal samples afterwards show that the colours were kept.
    const QColor listFace = colours("SSFile1", {100, 120});
    const QColor status = darkest("VSElastic2");
    const QColor button = darkest("cmd7decode");
    ASSERT_NE(OpenAbout(), nullptr);
    ASSERT_FALSE(MainWindow()->isEnabled());
    EXPECT_EQ(colours("SSFile1", {100, 120}), listFace);
    EXPECT_EQ(listFace, QColor(255, 255, 255));
    EXPECT_EQ(darkest("VSElastic2"), status);
    EXPECT_TRUE(readsAsBlack(status)) << status.name().toStdString();
    EXPECT_EQ(darkest("cmd7decode"), button);
    const QImage version = MainControl("VSElastic3")->grab().toImage();
    int blue = 0;
    for (int y = 0; y < version.height(); ++y)
        for (int x = 0; x < version.width(); ++x)
            if (readsAsBlue(version.pixelColor(x, y))) ++blue;
    EXPECT_GT(blue, 0) << "the version line stays blue";
}

// No settings file: the first run.
class FirstRunRequestsTest : public WindowSystemRequestsTest {
protected:
    // Left empty so that no settings are written and the test calls Start itself.
    void SetUp() override {}
};

TEST_F(FirstRunRequestsTest, OnAFirstRunNeitherACloseRequestNorEscapeClosesTheDialog) {
    Start();
    QWidget* dialog = views->setupDialog();
    ASSERT_NE(dialog, nullptr);
    RequestClose(dialog);
    // Escape goes to the control with the focus, or to the dialog when no widget has it.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog,
                    Qt::Key_Escape);
    DeleteClosedWindows();
    EXPECT_TRUE(program.setupDialog.Exists());
    // The pointers are compared before the dialog is used again, and a mismatch ends the test, so
    // a deleted dialog is not touched below.
    ASSERT_EQ(views->setupDialog(), dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(MainWindow()->isEnabled());
}

}  // namespace
}  // namespace tarvex::test
