// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "HeldPlaces.h"
#include "UiFixture.h"
#include "driver/Program.h"
#include "ui/SetupDialog.h"

namespace tarvex::test {
namespace {

// A program that has started normally; OpenDialog() clicks the main window's Setup button.
class SetupDialogTest : public UiTest {
protected:
    // The settings and both archive files are on disk before the start. Tests that end on an
    // archive count rely on these two names: the pattern *.zip finds only a.zip, while the
    // first-run defaults find both.
    void StartWith(const std::map<std::string, std::string>& settings = {}) {
        WriteSettings(settings);
        WriteFile(dir / "7decode/a.zip", "zip");
        WriteFile(dir / "7decode/b.a01", "arc");
        Start();
    }
    // A missing dialog is recorded here but does not stop the test, because gtest's fatal ASSERT
    // macros need a function returning void. Callers therefore assert on the returned pointer
    // before they touch a control. The dialog is made active so that key presses and focus changes
    // reach it.
    QWidget* OpenDialog() {
        QTest::mouseClick(MainControl("cmdSetup"), Qt::LeftButton);
        QWidget* dialog = views->setupDialog();
        EXPECT_NE(dialog, nullptr);
        if (dialog) Activate(dialog);
        return dialog;
    }
    QWidget* Dialog() const { return views->setupDialog(); }
    template <typename Widget = QWidget>
    Widget* DialogControl(const char* name) const {
        // The dialog must be open: Control() searches the window it is given without checking it
        // for null.
        return Control<Widget>(Dialog(), name);
    }
    // Clicks into a text box and replaces its text by typing, as the user would.
    void Type(const char* field, const QString& text) {
        // The click moves the focus here, so whichever box had it before loses it. Ctrl+A selects
        // the old text and the first typed character replaces it. An empty text has no character
        // to do that, hence the Delete key. The focus stays in the box afterwards, and that
        // matters to tests of values stored on leaving it.
        auto* edit = DialogControl<QLineEdit>(field);
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }
    void Click(const char* name) { QTest::mouseClick(DialogControl(name), Qt::LeftButton); }
    // A check box is clicked on its box, not somewhere in the empty space after its caption.
    void ClickBox(const char* name) {
        QWidget* box = DialogControl(name);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, {7, box->height() / 2});
    }
    // With no settings file the result is the text "<missing>", which the first-run test compares
    // against.
    std::string IniFile() const { return ReadFile(dir / "Tarvex.ini"); }
    bool IniHas(const std::string& line) const {
        // The line end is part of the search, so a value has to match to its last character:
        // "KillDecodedTime=1" is not found in a file holding "KillDecodedTime=14".
        return IniFile().find(line + "\r\n") != std::string::npos;
    }
};

// The caption and text colour of each control of the dialog; where each is held is in the table of
// held places.
struct Look {
    const char* name;
    const char* caption;       // empty when the control has none
    // Push buttons draw their text with ButtonText, labels and check boxes with WindowText, text
    // boxes and the combo box with Text. A row with the wrong role would compare a colour the
    // control does not use for its text.
    QPalette::ColorRole role;  // the role of its text colour
    QColor colour;
};
const QColor kNavy(0, 0, 128), kRed(255, 0, 0), kDarkRed(128, 0, 0), kBlack(0, 0, 0);
// Each row must have its counterpart in kSetupDialogPlaces, as the first test compares the two
// sizes. A control added to one table needs a row in the other. Picture1 is in neither role here;
// that test checks it separately.
const Look kLooks[] = {
    {"VSElastic4", "Help", QPalette::ButtonText, kBlack},
    {"VSElastic3", "Save Setup", QPalette::ButtonText, kBlack},
    {"VSElastic2", "Cancel", QPalette::ButtonText, kBlack},
    {"Txt_Call", "", QPalette::Text, kRed},
    {"Txt_InfPattern", "", QPalette::Text, kRed},
    {"Chk3D_MoveArc", "Move Archives", QPalette::WindowText, kNavy},
    {"Chk3D_Inf2Msg", "Info to Message", QPalette::WindowText, kNavy},
    {"Chk3D_KillInfo", "Kill Info Files", QPalette::WindowText, kNavy},
    {"Chk3D_KillDecoded", "Kill Decoded 7+", QPalette::WindowText, kNavy},
    {"Chk3D_KillUnDecoded", "Kill UnDecoded 7+", QPalette::WindowText, kNavy},
    {"Txt_InfoFilesDays", "", QPalette::Text, kRed},
    {"Txt_DecodedDays", "", QPalette::Text, kRed},
    {"Txt_UndecodedDays", "", QPalette::Text, kRed},
    {"Combo1", "", QPalette::Text, kNavy},
    {"Txt_ArcPath", "", QPalette::Text, kRed},
    {"Txt_ArcExt", "", QPalette::Text, kRed},
    {"Txt_SplitPattern", "", QPalette::Text, kRed},
    {"Label5", "Move Archives Path", QPalette::WindowText, kDarkRed},
    {"Label2", "Archive Extensions", QPalette::WindowText, kDarkRed},
    {"Label1", "Split Extensions", QPalette::WindowText, kDarkRed},
    {"Label3", "Info Extensions", QPalette::WindowText, kDarkRed},
    {"Label4", "Your CallSign", QPalette::WindowText, kDarkRed},
    {"Label6", "Days", QPalette::WindowText, kNavy},
    {"Label7", "Days", QPalette::WindowText, kNavy},
    {"Label8", "Days", QPalette::WindowText, kNavy},
};

// Check boxes are QAbstractButtons too, so the first cast covers them. Text boxes and the combo
// box fall through to a null QString, which Qt treats as equal to the "" in their rows; their
// contents are not captions.
QString Caption(QWidget* control) {
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    return {};
}

TEST_F(SetupDialogTest, EveryControlHasItsPlaceCaptionColourAndFont) {
    StartWith();
    QWidget* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), "TARVUP");
    EXPECT_EQ(dialog->size(), QSize(393, 149));
    // Equal minimum and maximum sizes mean that the dialog cannot be resized.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::FramelessWindowHint)) << "no title bar";
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Each half is an integer division of its own, so the rounding has to be done the same way as
    // here. On a 1920 by 1080 screen the position is 960 - 196 = 764 and 540 - 74 = 466.
    EXPECT_EQ(dialog->pos(), QPoint(screen.width() / 2 - 393 / 2, screen.height() / 2 - 149 / 2));

    ExpectHeldPlaces(dialog, kSetupDialogPlaces);
    EXPECT_EQ(std::size(kLooks), std::size(kSetupDialogPlaces)) << "a look for every control";
    for (const Look& look : kLooks) {
        QWidget* control = DialogControl(look.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(Caption(control), look.caption) << look.name;
        // The Active group is named explicitly because some of these controls are disabled under
        // the default settings, such as Txt_InfoFilesDays while Kill Info Files is off. Their
        // current group would then give the greyed colour.
        EXPECT_EQ(control->palette().color(QPalette::Active, look.role), look.colour) << look.name;
        // QFont reports the family that was asked for, not the one the system substitutes, so this
        // holds on machines without that font.
        EXPECT_EQ(control->font().family(), "MS Sans Serif") << look.name;
        EXPECT_DOUBLE_EQ(control->font().pointSizeF(), 8.25) << look.name;
    }
    auto* picture = DialogControl<QLabel>("Picture1");
    // mapTo() gives the place relative to the dialog even if the picture sits inside another
    // widget.
    EXPECT_EQ(QRect(picture->mapTo(dialog, QPoint(0, 0)), picture->size()), QRect(132, 8, 32, 32));
    EXPECT_EQ(picture->focusPolicy(), Qt::NoFocus);
    // The picture must be there exactly when the icon was built into the resources, so the test
    // passes for builds with and without it.
    const bool iconBuilt = QFile::exists(QStringLiteral(":/tarvex/tarvex.png"));
    EXPECT_EQ(picture->pixmap().isNull(), !iconBuilt);

    auto* combo = DialogControl<QComboBox>("Combo1");
    EXPECT_TRUE(combo->isEditable());
    ASSERT_EQ(combo->count(), 5);
    // An entry's index is the number stored as RunMode: 2 is "Run Normal", the fixture's default.
    // Reordering the list would change the meaning of saved settings.
    const char* names[] = {"Run Hide", "Run Iconic", "Run Normal", "Run Iconic and Exit",
                           "Run Normal and Exit"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(combo->itemText(i), names[i]);
    EXPECT_EQ(combo->currentText(), "Run Normal");
    EXPECT_EQ(DialogControl<QLineEdit>("Txt_Call")->text(), "DL1ABC");
    EXPECT_EQ(DialogControl<QLineEdit>("Txt_DecodedDays")->text(), "3");
}

// A text box that does not have the focus shows the beginning of its text, however long.
TEST_F(SetupDialogTest, TextBoxesWithoutTheFocusShowTheBeginningOfTheirText) {
    const std::string longPath = "/home/radio/terminal/a-rather-long-folder/for/archives/moved";
    StartWith({{"MovedPath", longPath}, {"SplitPattern", "*.7*;*.p*;*.err;*.cor;*.x01;*.x02"}});
    ASSERT_NE(OpenDialog(), nullptr);
    for (const char* name : {"Txt_ArcPath", "Txt_SplitPattern"}) {
        auto* edit = DialogControl<QLineEdit>(name);
        // If the text fitted the box, it could not be scrolled and the checks below would prove
        // nothing.
        ASSERT_GT(edit->fontMetrics().horizontalAdvance(edit->text()), edit->width())
            << name << " holds more than it can show";
        EXPECT_EQ(edit->cursorPosition(), 0) << name;
        // The cursor position alone does not tell what is in view. With the cursor at 0, its
        // rectangle lies near the left edge only when the text is not scrolled.
        EXPECT_LT(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 8)
            << name << " is scrolled to its beginning";
    }
    auto* path = DialogControl<QLineEdit>("Txt_ArcPath");
    QTest::mouseClick(path, Qt::LeftButton);
    QTest::keyClick(path, Qt::Key_End);
    EXPECT_EQ(path->cursorPosition(), path->text().size()) << "while edited, the end is in view";
    QTest::keyClick(path, Qt::Key_Tab);
    EXPECT_FALSE(path->hasFocus());
    EXPECT_EQ(path->cursorPosition(), 0) << "left, it shows its beginning again";
    EXPECT_LT(path->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 8);
}

TEST_F(SetupDialogTest, TheFocusStartsOnHelpAndTabFollowsTheNumberedOrder) {
    // With every deletion on, the three day boxes take the focus too.
    StartWith({{"KillInfo", "1"}, {"KillDecoded", "1"}, {"KillUnDecoded", "1"}});
    ASSERT_NE(OpenDialog(), nullptr);
    // The list holds 17 controls and then Help again, so the last Tab also proves that the order
    // wraps around. The editable combo box appears under its own name because Qt makes it the
    // focus proxy of its inner line edit.
    const std::vector<std::string> order = {"VSElastic4",        "VSElastic3",
                                            "VSElastic2",        "Txt_Call",
                                            "Txt_InfPattern",    "Chk3D_MoveArc",
                                            "Chk3D_Inf2Msg",     "Chk3D_KillInfo",
                                            "Chk3D_KillDecoded", "Chk3D_KillUnDecoded",
                                            "Txt_InfoFilesDays", "Txt_DecodedDays",
                                            "Txt_UndecodedDays", "Combo1",
                                            "Txt_ArcPath",       "Txt_ArcExt",
                                            "Txt_SplitPattern",  "VSElastic4"};
    // Step 0 presses no key and checks where the focus starts. The null check in each step also
    // protects the key press of the next one.
    for (std::size_t step = 0; step < order.size(); ++step) {
        if (step > 0) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), order[step])
            << "step " << step;
    }
}

// The day box is enabled only while Kill Info Files is on and Info to Message is off. The test
// walks through the states in turn, and each click changes the settings in memory at once, without
// a save.
TEST_F(SetupDialogTest, InfoToMessageLocksKillInfoFilesOnAndReleasesItChecked) {
    StartWith();
    ASSERT_NE(OpenDialog(), nullptr);
    auto* killInfo = DialogControl<QCheckBox>("Chk3D_KillInfo");
    QWidget* days = DialogControl("Txt_InfoFilesDays");
    QWidget* label = DialogControl("Label6");
    EXPECT_FALSE(killInfo->isChecked());
    EXPECT_FALSE(days->isEnabled()) << "no deletion, no age limit";

    ClickBox("Chk3D_Inf2Msg");
    EXPECT_TRUE(DialogControl<QCheckBox>("Chk3D_Inf2Msg")->isChecked());
    EXPECT_TRUE(killInfo->isChecked());
    EXPECT_FALSE(killInfo->isEnabled());
    EXPECT_FALSE(days->isEnabled());
    EXPECT_FALSE(label->isEnabled());
    EXPECT_EQ(program.settings.Info2Message, 1);
    EXPECT_EQ(program.settings.KillInfo, 1);

    // Switching Info to Message off unlocks Kill Info Files but does not bring back its earlier
    // unchecked state, so KillInfo stays 1 until the user clears it.
    ClickBox("Chk3D_Inf2Msg");
    EXPECT_FALSE(DialogControl<QCheckBox>("Chk3D_Inf2Msg")->isChecked());
    EXPECT_TRUE(killInfo->isChecked());
    EXPECT_TRUE(killInfo->isEnabled());
    EXPECT_TRUE(days->isEnabled());
    EXPECT_TRUE(label->isEnabled());
    EXPECT_EQ(program.settings.Info2Message, 0);
    EXPECT_EQ(program.settings.KillInfo, 1);

    ClickBox("Chk3D_KillInfo");
    EXPECT_FALSE(killInfo->isChecked());
    EXPECT_FALSE(days->isEnabled());
    EXPECT_EQ(program.settings.KillInfo, 0);
}

// The contradictory pair is settled in memory as the dialog opens. The file keeps KillInfo=0 until
// a save.
TEST_F(SetupDialogTest, OpeningWithInfoToMessageButNoKillInfoTurnsKillInfoOn) {
    StartWith({{"Info2Message", "1"}, {"KillInfo", "0"}});
    ASSERT_NE(OpenDialog(), nullptr);
    EXPECT_TRUE(DialogControl<QCheckBox>("Chk3D_Inf2Msg")->isChecked());
    EXPECT_TRUE(DialogControl<QCheckBox>("Chk3D_KillInfo")->isChecked());
    EXPECT_FALSE(DialogControl("Chk3D_KillInfo")->isEnabled());
    EXPECT_EQ(program.settings.KillInfo, 1);
    EXPECT_TRUE(IniHas("KillInfo=0")) << "nothing saved yet";
}

TEST_F(SetupDialogTest, UncheckingKillDecodedGreysItsDayBoxButTheTextIsStillSaved) {
    StartWith({{"KillDecoded", "1"}});
    ASSERT_NE(OpenDialog(), nullptr);
    auto* days = DialogControl<QLineEdit>("Txt_DecodedDays");
    ASSERT_TRUE(days->isEnabled());
    // The text has to be typed before the deletion is switched off, since a disabled box takes no
    // keys.
    Type("Txt_DecodedDays", "14");
    ClickBox("Chk3D_KillDecoded");
    EXPECT_FALSE(days->isEnabled());
    EXPECT_FALSE(DialogControl("Label7")->isEnabled());
    EXPECT_EQ(days->text(), "14");
    EXPECT_EQ(program.settings.KillDecoded, 0);

    Click("VSElastic3");
    // Saving takes the day box's text even while it is greyed, so the age of 14 days is kept for
    // when the deletion is switched on again.
    EXPECT_TRUE(IniHas("KillDecodedTime=14")) << IniFile();
    EXPECT_TRUE(IniHas("KillDecoded=0"));
}

struct CallCase {
    const char* typed;
    bool accepted;
};
// gtest finds this by the argument's namespace and uses it to name the failing case. The quotes
// make the empty text and the three spaces visible.
void PrintTo(const CallCase& c, std::ostream* out) {
    *out << '"' << c.typed << '"';
}
class CallSignTest : public SetupDialogTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(CallSignTest, SaveRefusesNoCallAndEmptyWithABeepAndAMessage) {
    StartWith();
    ASSERT_NE(OpenDialog(), nullptr);
    Type("Txt_Call", QString::fromLatin1(GetParam().typed));
    Click("VSElastic3");
    if (GetParam().accepted) {
        EXPECT_EQ(windows.beeps, 0);
        EXPECT_TRUE(windows.messages.empty());
        EXPECT_TRUE(IniHas(std::string("YourCall=") + GetParam().typed)) << IniFile();
        EXPECT_FALSE(program.setupDialog.Exists());
    } else {
        // A refused save leaves everything as it was outside the dialog: one beep, one message,
        // the old callsign in the file, and the main window still locked behind the open dialog.
        EXPECT_EQ(windows.beeps, 1);
        EXPECT_EQ(windows.messages, std::vector<std::string>{"Please Set Your CallSign"});
        EXPECT_TRUE(IniHas("YourCall=DL1ABC")) << "nothing written";
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_TRUE(Dialog()->isVisible()) << "the dialog stays open";
        EXPECT_FALSE(MainWindow()->isEnabled());
    }
}

// NoCall is refused in whatever case it is typed. Three spaces are accepted and written as they
// stand, so trimming the text before the check would break that case.
INSTANTIATE_TEST_SUITE_P(Calls, CallSignTest,
                         ::testing::Values(CallCase{"NoCall", false}, CallCase{"nocall", false},
                                           CallCase{"NOCALL", false}, CallCase{"", false},
                                           CallCase{"   ", true}, CallCase{"DK0XYZ", true}));

TEST_F(SetupDialogTest, ARunModeNameThatMatchesNoEntryIsRefused) {
    StartWith();
    ASSERT_NE(OpenDialog(), nullptr);
    auto* combo = DialogControl<QComboBox>("Combo1");
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    QTest::keyClick(combo->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(combo->lineEdit(), "Run Fast");
    // Return in an editable combo box can add the typed text as a new entry, depending on its
    // insert policy; the count below shows that this does not happen.
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    Click("VSElastic3");
    EXPECT_EQ(windows.messages, std::vector<std::string>{"Please set the Mode of Work -1"});
    // The unmatched name becomes -1 in memory, the same number the message shows, while the file
    // still holds mode 2.
    EXPECT_EQ(program.settings.RunMode, -1);
    EXPECT_EQ(combo->currentText(), "Run Fast") << "the typed text stays";
    EXPECT_EQ(combo->count(), 5) << "and is not added to the list";
    EXPECT_TRUE(IniHas("RunMode=2"));

    // Typing a name of the list selects that entry.
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    QTest::keyClick(combo->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    // "Run Iconic" is also the beginning of "Run Iconic and Exit", entry 3. The expected 1 shows
    // that the entry with exactly this name is taken.
    QTest::keyClicks(combo->lineEdit(), "Run Iconic");
    Click("VSElastic3");
    EXPECT_TRUE(IniHas("RunMode=1")) << IniFile();
}

TEST_F(SetupDialogTest, ChoosingARunModeFromTheListStoresItWhenTheListLosesTheFocus) {
    StartWith();
    ASSERT_NE(OpenDialog(), nullptr);
    auto* combo = DialogControl<QComboBox>("Combo1");
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    // One step down from entry 2, "Run Normal", leads to entry 3. The display changes at once, but
    // the setting follows only with the Tab below.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), "Run Iconic and Exit");
    EXPECT_EQ(program.settings.RunMode, 2) << "stored only when the focus leaves";
    QTest::keyClick(combo, Qt::Key_Tab);
    EXPECT_EQ(program.settings.RunMode, 3);
}

TEST_F(SetupDialogTest, CancelKeepsTheFileButTheRunningProgramUsesTheEdit) {
    StartWith();
    ASSERT_NE(OpenDialog(), nullptr);
    Type("Txt_Call", QStringLiteral("DK0XYZ"));
    EXPECT_EQ(program.settings.YourCall, "DL1ABC") << "stored when the box loses the focus";
    // Clicking Cancel takes the focus from the callsign box, which stores the edit in memory.
    // Cancel does not undo that; it only leaves the file unwritten.
    Click("VSElastic2");
    EXPECT_EQ(program.settings.YourCall, "DK0XYZ");
    EXPECT_TRUE(IniHas("YourCall=DL1ABC"));
    EXPECT_FALSE(program.setupDialog.Exists());
    // Exists() is already false when the dialog closes, but its widget is removed by a deferred
    // deletion, which has to run before TopLevel() can find nothing.
    DeleteClosedWindows();
    EXPECT_EQ(TopLevel("TARVUP"), nullptr);
    EXPECT_TRUE(MainWindow()->isEnabled());
}

TEST_F(SetupDialogTest, SaveWritesTheFileAndReturnsToTheMainWindowListingArchives) {
    StartWith();
    ASSERT_NE(OpenDialog(), nullptr);
    EXPECT_FALSE(MainWindow()->isEnabled());
    Type("Txt_ArcExt", QStringLiteral("*.zip"));
    ClickBox("Chk3D_MoveArc");
    Click("VSElastic3");
    EXPECT_TRUE(IniHas("ArchPattern=*.zip")) << IniFile();
    EXPECT_TRUE(IniHas("MoveArchives=1"));
    EXPECT_FALSE(program.setupDialog.Exists());
    EXPECT_TRUE(MainWindow()->isEnabled());
    // The new pattern already applies to this count: a.zip matches *.zip and b.a01 does not.
    EXPECT_EQ(program.housekeeping.VSElastic2.Text(), "We have 1 Rebuilt Archives in 7decode dir.");
    DeleteClosedWindows();
    EXPECT_EQ(TopLevel("TARVUP"), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(MainWindow())) << "the main window stands in front";
}

TEST_F(SetupDialogTest, HelpStartsTheHelpViewerAndTheDialogStaysOpen) {
    StartWith();
    ASSERT_NE(OpenDialog(), nullptr);
    Click("VSElastic4");
    ASSERT_EQ(windows.started.size(), 1u);
    EXPECT_EQ(windows.started[0].args, std::vector<std::string>{dir / "tarvex.hlp"});
    EXPECT_TRUE(Dialog()->isVisible());
}

TEST_F(SetupDialogTest, F1InATextBoxStartsTheHelpViewerAndTheDialogStaysOpen) {
    StartWith();
    ASSERT_NE(OpenDialog(), nullptr);
    // The focus is set directly, without a click, and F1 then has to start the viewer with the
    // same single argument as the Help button.
    DialogControl("Txt_Call")->setFocus();
    QTest::keyClick(DialogControl("Txt_Call"), Qt::Key_F1);
    ASSERT_EQ(windows.started.size(), 1u);
    EXPECT_EQ(windows.started[0].args, std::vector<std::string>{dir / "tarvex.hlp"});
    EXPECT_TRUE(Dialog()->isVisible());
}

TEST_F(SetupDialogTest, AFirstRunOpensTheDefaultsWithCancelDisabledUntilACallsignIsSaved) {
    // StartWith() cannot be used because it writes a settings file, so the two archives are
    // created by hand.
    WriteFile(dir / "7decode/a.zip", "zip");
    WriteFile(dir / "7decode/b.a01", "arc");
    Start();  // no settings file
    EXPECT_EQ(windows.messages, std::vector<std::string>{FirstRunMessage()});
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->isVisible());
    EXPECT_TRUE(MainWindow()->isVisible());
    EXPECT_FALSE(MainWindow()->isEnabled());
    EXPECT_FALSE(DialogControl("VSElastic2")->isEnabled()) << "Cancel";
    EXPECT_EQ(QApplication::focusWidget(), DialogControl("VSElastic4"));
    EXPECT_EQ(DialogControl<QLineEdit>("Txt_Call")->text(), "NoCall");
    EXPECT_EQ(DialogControl<QComboBox>("Combo1")->currentText(), "Run Normal");
    EXPECT_EQ(DialogControl<QLineEdit>("Txt_UndecodedDays")->text(), "90");
    for (const char* box : {"Chk3D_MoveArc", "Chk3D_Inf2Msg", "Chk3D_KillInfo", "Chk3D_KillDecoded",
                            "Chk3D_KillUnDecoded"})
        EXPECT_FALSE(DialogControl<QCheckBox>(box)->isChecked()) << box;

    Click("VSElastic2");
    EXPECT_TRUE(program.setupDialog.Exists()) << "a disabled Cancel does nothing";
    // The default callsign "NoCall" is itself refused, so with Cancel disabled the dialog stays
    // until a real one is entered. The first-run message is already in the list, which is why only
    // the last entry is compared.
    Click("VSElastic3");
    EXPECT_EQ(windows.beeps, 1);
    EXPECT_EQ(windows.messages.back(), "Please Set Your CallSign");
    EXPECT_EQ(IniFile(), "<missing>");

    Type("Txt_Call", QStringLiteral("DL2XYZ"));
    Click("VSElastic3");
    EXPECT_TRUE(IniHas("YourCall=DL2XYZ")) << IniFile();
    EXPECT_TRUE(IniHas("KillUnDecTime=90"));
    EXPECT_FALSE(program.setupDialog.Exists());
    EXPECT_TRUE(MainWindow()->isEnabled());
    // The first-run archive pattern covers both a.zip and b.a01, hence 2 where the *.zip test
    // expects 1.
    EXPECT_EQ(program.housekeeping.VSElastic2.Text(), "We have 2 Rebuilt Archives in 7decode dir.");
}

}  // namespace
}  // namespace tarvex::test
