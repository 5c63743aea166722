// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFontInfo>
#include <QImage>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

#include "HeldPlaces.h"
#include "UiFixture.h"
#include "support/RunModes.h"
#include "ui/AboutBox.h"
#include "ui/ClassicLook.h"
#include "ui/Panel.h"
#include "ui/SetupDialog.h"
#include "ui/TextViewer.h"

namespace tarvex::test {
namespace {

// Drives the main window with mouse and key events and checks both the widgets and the program
// objects behind them, in both directions. The fixture writes its three files before Start,
// because the start-up scan lists what it finds: two undecoded parts and one archive, the counts
// that later tests expect. One parameterised suite presses the buttons by click and access key,
// another starts the program in different run modes. StartingMainWindowTest builds the views
// without Start, so that it sees the buttons before they are enabled.
class MainWindowTest : public UiTest {
protected:
    void SetUp() override {
        WriteSettings();
        WriteFile(dir / "7decode/a.7pl", "part");
        WriteFile(dir / "7decode/b.p01", "part");
        WriteFile(dir / "7decode/a.zip", "zip");
        Start();
    }
    // Reads the program's text, not the widget's, so a test that cares about the display must
    // compare the panel's caption as well.
    std::string Status() const { return program.housekeeping.VSElastic2.Text(); }
    // The colour the widget shows at a point of its face.
    static QColor Pixel(QWidget* widget, QPoint at) {
        // grab() paints the widget afresh, so this is the colour really drawn, which a palette
        // entry alone does not prove.
        return widget->grab().toImage().pixelColor(at);
    }
};

TEST_F(MainWindowTest, EveryControlSitsWhereTheDesignPutsIt) {
    QWidget* window = MainWindow();
    EXPECT_EQ(window->objectName(), "TARVEX");
    // The outer panel VSElastic1 fills the window: 4275 / 15 = 285 and 2895 / 15 = 193 pixels.
    EXPECT_EQ(window->size(), QSize(285, 193));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the size is fixed";
    EXPECT_EQ(window->pos(), QPoint(44, 29));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint)) << "no title bar";
    ExpectHeldPlaces(window, kMainWindowPlaces);
}

// The look of a control while it does not have the focus; the focus test replaces `text` with blue
// for the one control that does.
struct Look {
    const char* name;
    const char* caption;  // empty for the file list
    QColor text;
    bool designFont;  // "MS Sans Serif" 8.25 point, else the window system's font
};
// Read by the colour test and by the focus test, so a new row is checked in both. VSElastic3 is
// the one row that is blue without the focus.
const Look kLooks[] = {
    {"cmd7decode", "&7decode dir", {0, 0, 0}, true},
    {"cmdOld7plus", "&Old7plus dir", {0, 0, 0}, true},
    {"cmdArchive", "&Archives", {0, 0, 0}, true},
    {"cmdInfoFiles", "&Info Files", {0, 0, 0}, true},
    {"cmdHelp", "&Help", {0, 0, 0}, true},
    {"cmdAbout", "A&bout", {0, 0, 0}, true},
    {"cmdSetup", "&Setup", {0, 0, 0}, true},
    {"cmdClose", "&Close", {0, 0, 0}, true},
    {"cmdMinimize", "&Minimize", {0, 0, 0}, true},
    {"cmdOnTop", "&On Top", {0, 0, 0}, true},
    {"VSElastic2", "", {0, 0, 0}, true},
    {"VSElastic3", "TARVEX v.3.30.beta", {0, 0, 255}, false},
    {"SSFile1", "", {0, 0, 0}, true},
};

TEST_F(MainWindowTest, CaptionsColoursAndFontsFollowTheDesign) {
    MainControl("SSFile1")->clearFocus();  // with the focus nowhere, nothing is highlighted
    for (const Look& look : kLooks) {
        QWidget* control = MainControl(look.name);
        ASSERT_NE(control, nullptr);
        // The type decides which palette role holds the text colour. What is neither a push button
        // nor a panel is taken to be the file list.
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            EXPECT_EQ(button->text(), look.caption);
            EXPECT_EQ(button->palette().color(QPalette::Active, QPalette::ButtonText), look.text);
            EXPECT_EQ(button->palette().color(QPalette::Button), QColor(192, 192, 192));
            // The face itself, painted: the middle of the top edge, above the caption.
            EXPECT_EQ(Pixel(button, {button->width() / 2, 3}), QColor(192, 192, 192)) << look.name;
        } else if (auto* panel = qobject_cast<ui::Panel*>(control)) {
            // The status line's caption is empty in the table too, because its text comes from the
            // latest scan; only the version line is compared here.
            if (*look.caption) {
                EXPECT_EQ(panel->caption(), look.caption);
            }
            EXPECT_EQ(panel->palette().color(QPalette::Active, QPalette::WindowText), look.text);
            EXPECT_EQ(Pixel(panel, {2, 2}), QColor(192, 192, 192)) << look.name;
        } else {
            EXPECT_EQ(control->palette().color(QPalette::Active, QPalette::Text), look.text);
        }
        if (look.designFont) {
            EXPECT_EQ(control->font().family(), "MS Sans Serif") << look.name;
            EXPECT_DOUBLE_EQ(control->font().pointSizeF(), 8.25) << look.name;
        } else {
            // QApplication::font() is asked at run time, so the test holds whatever font the
            // machine has.
            EXPECT_EQ(control->font(), QApplication::font()) << look.name;
        }
    }
    // A point in the gap between the list and the buttons: the list ends at 8 + 121 = 129 pixels
    // and the button column starts at 2040 / 15 = 136, so x = 132 shows the outer panel's own
    // face.
    EXPECT_EQ(Pixel(MainControl("VSElastic1"), {132, 100}), QColor(192, 192, 192));
}

TEST_F(MainWindowTest, StatusLineAndListShowTheStartUpListingOfUndecodedParts) {
    // a.7pl and b.p01 are counted; a.zip, in the same folder, must not be.
    EXPECT_EQ(Status(), "We have 2 Undecoded 7plus Files in 7decode dir.");
    // The text and the widget that shows it are separate objects; this catches a change that
    // reaches only the first.
    EXPECT_EQ(MainControl<ui::Panel>("VSElastic2")->caption(), QString::fromStdString(Status()));
    auto* list = MainControl<QListView>("SSFile1");
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), "a.7pl");
    EXPECT_EQ(list->model()->index(1, 0).data().toString(), "b.p01");
    EXPECT_EQ(list->currentIndex().row(), 0) << "a scan selects its first entry";
}

TEST_F(MainWindowTest, TabRunsThroughTheListAndTheButtonsRowByRowAndOnlyTheFocusIsBlue) {
    // The list stands at both ends to show that Tab wraps round: 12 entries are 11 key presses, as
    // step 0 only checks the starting focus.
    const std::vector<std::string> order = {
        "SSFile1",  "cmd7decode", "cmdOld7plus", "cmdArchive",  "cmdInfoFiles", "cmdHelp",
        "cmdAbout", "cmdSetup",   "cmdClose",    "cmdMinimize", "cmdOnTop",     "SSFile1"};
    MainControl("SSFile1")->setFocus();
    for (std::size_t step = 0; step < order.size(); ++step) {
        // The key goes to whichever control has the focus now, so one wrong stop also shifts the
        // steps after it.
        if (step > 0) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->objectName().toStdString(), order[step]) << "step " << step;
        // All the controls are looked at after each step, so one that keeps its blue after losing
        // the focus is found too.
        for (const Look& look : kLooks) {
            QWidget* control = MainControl(look.name);
            const auto role = qobject_cast<QPushButton*>(control) ? QPalette::ButtonText
                              : qobject_cast<QListView*>(control) ? QPalette::Text
                                                                  : QPalette::WindowText;
            // The version line passes as blue at each step through its own look.text, although it
            // never takes the focus here.
            const QColor expected = control == focused ? QColor(0, 0, 255) : look.text;
            EXPECT_EQ(control->palette().color(QPalette::Active, role), expected)
                << look.name << " with the focus on " << order[step];
        }
    }
}

// Declared ahead because the two types need each other: ButtonCase holds a function that takes the
// fixture, and the fixture has ButtonCase in its parameter.
class ButtonActionTest;

// One button and what must be true after it was pressed. Qt::Key_unknown as the access key means
// that it has none, and EveryTrigger then leaves that case out.
struct ButtonCase {
    const char* button;
    Qt::Key accessKey;  // pressed with Alt
    std::function<void(ButtonActionTest&)> check;
};

enum class Trigger { Click, AccessKey };

// Each button, once clicked with the mouse and once by its access key, in a fresh program.
class ButtonActionTest : public MainWindowTest,
                         public ::testing::WithParamInterface<std::tuple<ButtonCase, Trigger>> {
public:
    void Press() {
        // The names bind to the parts of the test's parameter, so `button` is the whole ButtonCase
        // and button.button the control's object name.
        const auto& [button, trigger] = GetParam();
        // A mark that every scan replaces.
        program.housekeeping.VSElastic2.SetText("before");
        // A click goes to the button itself, but the key goes to the window, so that the access
        // key has to find its button as it does for a user.
        if (trigger == Trigger::Click)
            QTest::mouseClick(MainControl(button.button), Qt::LeftButton);
        else
            QTest::keyClick(MainWindow(), button.accessKey, Qt::AltModifier);
    }
    // The checks in kButtonCases are plain lambdas outside the class and cannot reach the
    // fixture's protected members; these public functions hand them on.
    std::string StatusLine() const { return Status(); }
    Program& TheProgram() { return program; }
    ui::Views& Views() { return *views; }
    RecordingWindowSystem& Windows() { return windows; }
    TempDir& Dir() { return dir; }
};

// The expected texts follow from the files MainWindowTest::SetUp writes; another file in 7decode
// changes the counts here.
const ButtonCase kButtonCases[] = {
    {"cmd7decode", Qt::Key_7,
     [](ButtonActionTest& t) {
         // The start-up scan leaves this same text, so only the mark "before", set in Press,
         // proves that the button scanned again.
         EXPECT_EQ(t.StatusLine(), "We have 2 Undecoded 7plus Files in 7decode dir.");
     }},
    {"cmdOld7plus", Qt::Key_O,
     [](ButtonActionTest& t) {
         EXPECT_EQ(t.StatusLine(), "No 7plus files found Old7plus dir.");
         EXPECT_EQ(t.TheProgram().mainWindow.OnTopFlag(), 0) << "Alt+O is the Old7plus button's";
     }},
    {"cmdArchive", Qt::Key_A,
     [](ButtonActionTest& t) {
         // The one archive is a.zip; the two parts beside it are not counted.
         EXPECT_EQ(t.StatusLine(), "We have 1 Rebuilt Archives in 7decode dir.");
     }},
    {"cmdInfoFiles", Qt::Key_I,
     [](ButtonActionTest& t) { EXPECT_EQ(t.StatusLine(), "No Info Files in 7decode dir."); }},
    {"cmdHelp", Qt::Key_H,
     [](ButtonActionTest& t) {
         ASSERT_EQ(t.Windows().started.size(), 1u);
         EXPECT_EQ(t.Windows().started[0].args, std::vector<std::string>{t.Dir() / "tarvex.hlp"});
     }},
    {"cmdAbout", Qt::Key_B,
     [](ButtonActionTest& t) {
         ASSERT_NE(t.Views().aboutBox(), nullptr);
         EXPECT_TRUE(t.Views().aboutBox()->isVisible());
         // The box is modal: while it is open, the main window behind it takes no input.
         EXPECT_FALSE(t.Views().mainWindow()->isEnabled());
     }},
    {"cmdSetup", Qt::Key_S,
     [](ButtonActionTest& t) {
         ASSERT_NE(t.Views().setupDialog(), nullptr);
         EXPECT_TRUE(t.Views().setupDialog()->isVisible());
         EXPECT_FALSE(t.Views().mainWindow()->isEnabled());
     }},
    {"cmdClose", Qt::Key_C, [](ButtonActionTest& t) { EXPECT_TRUE(t.TheProgram().Ended()); }},
    {"cmdMinimize", Qt::Key_M,
     [](ButtonActionTest& t) { EXPECT_TRUE(t.Views().mainWindow()->isMinimized()); }},
    // Alt+O belongs to the Old7plus button.
    {"cmdOnTop", Qt::Key_unknown,
     [](ButtonActionTest& t) { EXPECT_EQ(t.TheProgram().mainWindow.OnTopFlag(), 1); }},
};

// GoogleTest allows only letters, digits and underscores in these names and wants each one unique;
// the button and the trigger together give, for example, cmdArchive_Click and
// cmdArchive_AccessKey.
std::string CaseName(const ::testing::TestParamInfo<std::tuple<ButtonCase, Trigger>>& param) {
    return std::string(std::get<0>(param.param).button) +
           (std::get<1>(param.param) == Trigger::Click ? "_Click" : "_AccessKey");
}

// GoogleTest finds PrintTo by the argument's namespace, so it has to stay in the same one as
// ButtonCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const ButtonCase& button, std::ostream* out) {
    *out << button.button;
}
void PrintTo(Trigger trigger, std::ostream* out) {
    *out << (trigger == Trigger::Click ? "click" : "access key");
}

// Every button by a click, and by its access key where it has one.
std::vector<std::tuple<ButtonCase, Trigger>> EveryTrigger() {
    std::vector<std::tuple<ButtonCase, Trigger>> cases;
    for (const ButtonCase& button : kButtonCases) {
        cases.emplace_back(button, Trigger::Click);
        // Ten buttons give ten clicks and, as cmdOnTop has no key of its own, nine access keys: 19
        // cases.
        if (button.accessKey != Qt::Key_unknown) cases.emplace_back(button, Trigger::AccessKey);
    }
    return cases;
}

TEST_P(ButtonActionTest, RunsItsAction) {
    Press();
    // An ASSERT that fails inside a check returns only from that lambda, which is enough here
    // because nothing follows it.
    std::get<0>(GetParam()).check(*this);
}

INSTANTIATE_TEST_SUITE_P(EveryButton, ButtonActionTest, ::testing::ValuesIn(EveryTrigger()),
                         CaseName);

// The start-up run has not finished: the window is shown, its buttons not yet enabled.
class StartingMainWindowTest : public UiTest {};

TEST_F(StartingMainWindowTest, ButtonsTakeNoInputUntilTheStartUpRunEnablesThem) {
    // Start is not called in this test, so the paths and the pattern that the scan at the end
    // needs are set by hand.
    DerivePaths(program.settings, dir.path());
    program.settings.SplitPattern = "*.7*";
    views = std::make_unique<ui::Views>(program);
    // Shown through the program's own window object, as Views ties the widget to it; the widget is
    // not shown directly.
    program.mainWindow.window.SetVisible(true);
    Activate(MainWindow());
    const std::string mark = "Loading the User SetUp from INI File";
    for (const HeldPlace& place : kMainWindowPlaces) {
        auto* button = qobject_cast<QPushButton*>(MainControl(place.name));
        // The table of places also holds the panels and the file list, which are not push buttons
        // and are passed over.
        if (!button) continue;
        EXPECT_FALSE(button->isEnabled()) << place.name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The nine access keys; Alt+O stands for the Old7plus button alone. A disabled button must
    // ignore its key as well as the mouse.
    for (Qt::Key key : {Qt::Key_7, Qt::Key_O, Qt::Key_A, Qt::Key_I, Qt::Key_H, Qt::Key_B, Qt::Key_S,
                        Qt::Key_C, Qt::Key_M})
        QTest::keyClick(MainWindow(), key, Qt::AltModifier);
    // F1 is not a caption's access key, so it needs its own proof that it waits for the start-up
    // run.
    QTest::keyClick(MainWindow(), Qt::Key_F1);
    // The test never writes this text: it is what the status line holds from the beginning, and a
    // scan would have replaced it.
    EXPECT_EQ(program.housekeeping.VSElastic2.Text(), mark) << "no scan ran";
    EXPECT_TRUE(windows.started.empty());
    EXPECT_FALSE(program.about.Exists());
    EXPECT_FALSE(program.setupDialog.Exists());
    EXPECT_FALSE(program.Ended());
    EXPECT_FALSE(MainWindow()->isMinimized());
    EXPECT_EQ(program.mainWindow.OnTopFlag(), 0);

    // The counterpart to the checks above: the same key now works, which shows that the buttons'
    // state held it back and not a lost key press. This fixture writes no files, so the scan finds
    // none.
    program.mainWindow.SetButtonsEnabled(true);
    QTest::keyClick(MainWindow(), Qt::Key_7, Qt::AltModifier);
    EXPECT_EQ(program.housekeeping.VSElastic2.Text(), "No 7plus Files in 7decode dir.");
}

class RunModeWindowTest : public UiTest, public ::testing::WithParamInterface<RunModeOutcome> {};

TEST_P(RunModeWindowTest, TheStartUpRunShowsTheWindowAsTheRunModeSays) {
    // The run mode reaches the program through its settings file, the way a user's choice does.
    WriteSettings({{"RunMode", std::to_string(GetParam().runMode)}});
    // Has to come before Start, because it is the start-up run that decides how the window is
    // shown.
    program.SetWindowWhateverRunMode(GetParam().window);
    Start();
    EXPECT_EQ(MainWindow()->isVisible(), GetParam().visible);
    EXPECT_EQ(MainWindow()->isMinimized(), GetParam().minimized);
    EXPECT_FALSE(MainWindow()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

INSTANTIATE_TEST_SUITE_P(RunModes, RunModeWindowTest, ::testing::ValuesIn(kRunModeOutcomes),
                         RunModeTestName);

// F1 is the Help button: it starts the help viewer from whichever control has the focus.
TEST_F(MainWindowTest, F1StartsTheHelpViewerAsTheHelpButtonDoes) {
    // A list handles key presses of its own and a button does not, so one of each is tried.
    for (const char* control : {"SSFile1", "cmdArchive"}) {
        MainControl(control)->setFocus();
        QTest::keyClick(MainControl(control), Qt::Key_F1);
    }
    // One start for each of the two controls; a third would mean that a single F1 was handled
    // twice.
    ASSERT_EQ(windows.started.size(), 2u);
    for (const auto& started : windows.started)
        EXPECT_EQ(started.args, std::vector<std::string>{dir / "tarvex.hlp"});
}

TEST_F(MainWindowTest, DoubleClickOnTheStatusLineShowsTheConfiguration) {
    DoubleClick(MainControl("VSElastic2"));
    ASSERT_EQ(windows.messages.size(), 1u);
    EXPECT_NE(windows.messages[0].find("DL1ABC"), std::string::npos) << windows.messages[0];
}

TEST_F(MainWindowTest, DraggingTheStatusOrVersionLineMovesTheWindow) {
    for (const char* name : {"VSElastic2", "VSElastic3"}) {
        QWidget* line = MainControl(name);
        const QPoint start = MainWindow()->pos();
        const QPoint grip(10, 10);
        // The mouse moves over the screen; the line moves along under it.
        const QPoint origin = line->mapToGlobal(QPoint(0, 0));
        // `at` counts from where the line stood before the drag. The local position is worked out
        // anew for each event, since the window has moved meanwhile: after a move by (20, 5), the
        // point grip + (40, 30) lies at (30, 35) in the line.
        auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            const QPoint global = origin + at;
            QMouseEvent event(type, line->mapFromGlobal(global), global, Qt::LeftButton, buttons,
                              Qt::NoModifier);
            QApplication::sendEvent(line, &event);
        };
        send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
        send(QEvent::MouseMove, grip + QPoint(20, 5), Qt::LeftButton);
        send(QEvent::MouseMove, grip + QPoint(40, 30), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, grip + QPoint(40, 30), Qt::NoButton);
        // The window follows the distance from the press, not the sum of the moves: (40, 30) and
        // not (60, 35).
        EXPECT_EQ(MainWindow()->pos(), start + QPoint(40, 30)) << name;
        EXPECT_EQ(MainWindow()->size(), QSize(285, 193));
    }
    EXPECT_TRUE(windows.messages.empty()) << "a drag is no double-click";
}

TEST_F(MainWindowTest, ClickingAnEntrySelectsItAndTheProgramsSelectionShowsInTheList) {
    auto* list = MainControl<QListView>("SSFile1");
    const QRect second = list->visualRect(list->model()->index(1, 0));
    // Item views take the mouse on their viewport, and visualRect gives its rectangle in the
    // viewport's coordinates, so both must be used together.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    EXPECT_EQ(program.housekeeping.SSFile1.SelectedIndex(), 1);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(program.housekeeping.SSFile1.SelectedName(), "a.7pl");

    // From here on the other direction: the program selects and the list has to follow.
    program.housekeeping.SSFile1.Select(1);
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_TRUE(list->selectionModel()->isRowSelected(1, {}));
    // An index of -1 stands for no selection and must clear the highlight, not leave the old row
    // marked.
    program.housekeeping.SSFile1.Select(-1);
    EXPECT_FALSE(list->selectionModel()->hasSelection());
}

TEST_F(MainWindowTest, TheSelectedEntryIsScrolledIntoViewAlsoWhenSelectedWhileHidden) {
    // Sixty parts and the fixture's two make 62 rows, far more than the list's 146 pixels of
    // height can show; the last row is 61.
    for (int i = 0; i < 60; ++i)
        WriteFile(dir / ("7decode/part" + std::to_string(100 + i) + ".7pl"), "");
    program.housekeeping.ScanUndecodedFiles();
    auto* list = MainControl<QListView>("SSFile1");
    const int last = list->model()->rowCount() - 1;
    ASSERT_GT(last, 50);
    // The whole row has to lie inside the viewport; one that is cut off at the edge does not count
    // as in view.
    const auto inView = [list](int row) {
        return list->viewport()->rect().contains(list->visualRect(list->model()->index(row, 0)));
    };
    // If the last row were visible already, the checks below would pass without any scrolling.
    ASSERT_FALSE(inView(last));

    program.housekeeping.SSFile1.Select(last);
    EXPECT_TRUE(inView(last)) << "a shown list scrolls at once";

    MainWindow()->hide();
    // The list still stands at its end from the selection above, so row 0 can come into view only
    // if the scroll is made up for when the window is shown.
    program.housekeeping.SSFile1.Select(0);
    MainWindow()->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(inView(0)) << "a hidden list scrolls once it is shown";
    EXPECT_FALSE(inView(last));
}

TEST_F(MainWindowTest, DoubleClickOnAnEntryDeletesThatFileAndRereadsTheList) {
    auto* list = MainControl<QListView>("SSFile1");
    const QRect second = list->visualRect(list->model()->index(1, 0));
    // The second row is used because the scan has selected the first: the file under the mouse
    // must go, not the one selected before.
    DoubleClick(list->viewport(), second.center());
    // ReadFile returns "<missing>" for a file that is not there, so this line checks the deletion.
    EXPECT_EQ(ReadFile(dir / "7decode/b.p01"), "<missing>");
    EXPECT_EQ(ReadFile(dir / "7decode/a.7pl"), "part");
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), "a.7pl");
    EXPECT_EQ(Status(), "We have 1 Undecoded 7plus Files in 7decode dir.");

    // Below the last entry there is nothing to delete.
    DoubleClick(list->viewport(), {10, list->viewport()->height() - 5});
    EXPECT_EQ(ReadFile(dir / "7decode/a.7pl"), "part");
}

TEST_F(MainWindowTest, ReleasingTheRightButtonOverInformationFilesShowsTheOneUnderTheMouse) {
    // Written after Start, so the list keeps showing the two parts until the Info Files button
    // scans again. The CRLF line ends come back from the text widget as plain "\n".
    WriteFile(dir / "7decode/first.inf", "first info\r\nline two\r\n");
    WriteFile(dir / "7decode/second.inf", "second info\r\n");
    auto* list = MainControl<QListView>("SSFile1");
    QWidget* viewport = list->viewport();
    // Works out the rectangle at each call, because the rows are replaced when the list changes to
    // the information files.
    auto entry = [&](int row) { return list->visualRect(list->model()->index(row, 0)).center(); };

    // Over a list of undecoded parts the right button shows nothing.
    QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, entry(0));
    EXPECT_FALSE(program.viewer.Exists());

    QTest::mouseClick(MainControl("cmdInfoFiles"), Qt::LeftButton);
    ASSERT_EQ(list->model()->rowCount(), 2);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, entry(0));
    EXPECT_FALSE(program.viewer.Exists()) << "the left button shows nothing";
    QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, entry(0));
    ASSERT_NE(views->viewer(), nullptr);
    auto* text = Control<QPlainTextEdit>(views->viewer(), "Text1");
    EXPECT_TRUE(views->viewer()->isVisible());
    EXPECT_EQ(text->toPlainText(), "first info\nline two\n");

    QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, entry(1));
    // A closed window's widget may live on until its deferred deletion runs; without this call the
    // first viewer could still be counted.
    DeleteClosedWindows();
    std::vector<QWidget*> viewers;
    // Counted among the application's top-level widgets, since views->viewer() gives a single
    // window and would not reveal one left behind.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "TARVSHOW") viewers.push_back(widget);
    ASSERT_EQ(viewers.size(), 1u) << "one viewer";
    EXPECT_EQ(Control<QPlainTextEdit>(viewers[0], "Text1")->toPlainText(), "second info\n");
    EXPECT_TRUE(MainWindow()->isEnabled()) << "the main window stays usable";

    // The text widget is a scroll area whose viewport receives the mouse; Qt gives that child this
    // object name.
    DoubleClick(Control(viewers[0], "Text1")->findChild<QWidget*>("qt_scrollarea_viewport"));
    DeleteClosedWindows();
    EXPECT_FALSE(program.viewer.Exists());
    EXPECT_EQ(TopLevel("TARVSHOW"), nullptr) << "the viewer's widget is gone";
    EXPECT_EQ(list->model()->rowCount(), 2) << "the list is as it was";
    // A double-click in the list deletes a file, but one in the viewer only closes it.
    EXPECT_EQ(ReadFile(dir / "7decode/first.inf"), "first info\r\nline two\r\n");
}

TEST_F(MainWindowTest, OnTopTwiceComesBackToTheNormalZOrderWithoutMovingTheWindow) {
    QWidget* window = MainWindow();
    // Qt may hide a window and make its native window anew when its flags change, so the place,
    // the visibility and the missing title bar are checked after each toggle.
    const QRect before = window->frameGeometry();
    QTest::mouseClick(MainControl("cmdOnTop"), Qt::LeftButton);
    EXPECT_EQ(program.mainWindow.OnTopFlag(), 1);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->frameGeometry(), before);

    Activate(window);
    QTest::mouseClick(MainControl("cmdOnTop"), Qt::LeftButton);
    EXPECT_EQ(program.mainWindow.OnTopFlag(), 0);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->frameGeometry(), before);
    EXPECT_EQ(MainControl<QPushButton>("cmdOnTop")->text(), "&On Top") << "the caption stays";
}

// The toggle keeps the window's activation and its focus control, which stays blue.
TEST_F(MainWindowTest, OnTopKeepsTheKeyboardAndTheBlueOfTheFocusControl) {
    auto* onTop = MainControl<QPushButton>("cmdOnTop");
    // The first round sets the flag and the second clears it, so both changes are covered.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        QTest::mouseClick(onTop, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitForWindowActive(MainWindow()));
        EXPECT_EQ(QApplication::focusWidget(), onTop);
        EXPECT_EQ(onTop->palette().color(QPalette::Active, QPalette::ButtonText),
                  QColor(0, 0, 255));
        QTest::keyClick(MainWindow(), Qt::Key_A, Qt::AltModifier);
        EXPECT_EQ(Status(), "We have 1 Rebuilt Archives in 7decode dir.")
            << "the keys still arrive";
        // Gives the next round the same starting point, wherever the scan by Alt+A has left the
        // focus.
        onTop->setFocus();
    }
}

TEST_F(MainWindowTest, MinimizeKeepsTheWindowOnTopAndRestoringIsNoticed) {
    QWidget* window = MainWindow();
    QTest::mouseClick(MainControl("cmdOnTop"), Qt::LeftButton);
    Activate(window);
    QTest::mouseClick(MainControl("cmdMinimize"), Qt::LeftButton);
    EXPECT_TRUE(window->isMinimized());
    // The program keeps its own record of the minimized state; it is compared beside the widget's
    // because the two can part.
    EXPECT_TRUE(program.mainWindow.window.minimized());
    EXPECT_EQ(program.mainWindow.OnTopFlag(), 1);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // Restores the widget without going through the program, which can learn of it only from the
    // window's change of state.
    window->showNormal();  // the user opens the icon
    EXPECT_FALSE(program.mainWindow.window.minimized());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    Activate(window);
    // A record still saying minimized could turn this request into one that changes nothing.
    QTest::mouseClick(MainControl("cmdMinimize"), Qt::LeftButton);
    EXPECT_TRUE(window->isMinimized()) << "a second minimize works as well";
}

TEST_F(MainWindowTest, ClosingTheWindowShutsTheProgramDownWithItsSecondaryWindows) {
    program.housekeeping.ScanInfoFiles();
    WriteFile(dir / "7decode/x.inf", "x");
    program.housekeeping.ScanInfoFiles();
    program.housekeeping.ViewInfoFile(2);
    ASSERT_NE(views->viewer(), nullptr);
    MainWindow()->close();
    EXPECT_TRUE(program.Ended());
    // The program's viewer is gone at once, while its widget is looked for only after the deferred
    // deletions have run.
    EXPECT_FALSE(program.viewer.Exists());
    DeleteClosedWindows();
    EXPECT_EQ(TopLevel("TARVSHOW"), nullptr);
}

TEST(FontSubstitutionTest, TheDesignFontResolvesToAnInstalledSansSerif) {
    const QStringList substitutes = QFont::substitutes(QStringLiteral("MS Sans Serif"));
    ASSERT_FALSE(substitutes.isEmpty());
    // The generic family closes the list, so there is a fallback even on a machine with none of
    // the named candidates.
    EXPECT_EQ(substitutes.last(), "sans-serif");
    QFont design = ui::SansSerif(8.25);
    const QString chosen = QFontInfo(design).family();
    // With a single entry there is only that fallback and no candidate to compare with.
    if (substitutes.size() > 1) {
        // QFont holds the family asked for and QFontInfo the one really used, so both sides are
        // resolved before they are compared.
        EXPECT_EQ(chosen, QFontInfo(QFont(substitutes.first())).family())
            << "the first installed candidate serves";
    }
}

}  // namespace
}  // namespace tarvex::test
