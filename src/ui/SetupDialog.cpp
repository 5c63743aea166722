// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SetupDialog.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "driver/Commands.h"
#include "platform/Translation.h"
#include "ui/ClassicLook.h"
#include "ui/CloseRequests.h"
#include "ui/DesktopIdentity.h"
#include "ui/Panel.h"
#include "ui/PanelButton.h"
#include "ui/Text.h"
#include "ui/WindowDesign.h"

namespace tarvex::ui {
namespace {

// Point size given to the panel and to each control made below; 8.25 points are 11 pixels at 96
// dpi (8.25 * 96 / 72).
constexpr double kPointSize = 8.25;

// One text box as laid out on the panel. The position and size are in twips, 1440 to the inch, so
// a width of 1515 is 101 pixels at 96 dpi. `name` becomes the object name, and `tabOrder` counts
// only relative to the other controls' numbers, so gaps are harmless.
struct FieldDesign {
    SetupField field;
    const char* name;
    int left, top, width, height;
    int tabOrder;
};
// CreateFields, ConnectEdits, Render and StoreField all walk this table. The rows may stand in any
// order, since `field` picks the slot in `fields_`, but a SetupField without a row would leave its
// slot null.
constexpr FieldDesign kFields[] = {
    {SetupField::Txt_Call, "Txt_Call", 4320, 1260, 1515, 285, 4},
    {SetupField::Txt_InfPattern, "Txt_InfPattern", 4320, 960, 1515, 285, 5},
    {SetupField::Txt_InfoFilesDays, "Txt_InfoFilesDays", 1740, 780, 375, 285, 14},
    {SetupField::Txt_DecodedDays, "Txt_DecodedDays", 1740, 1140, 375, 285, 16},
    {SetupField::Txt_UndecodedDays, "Txt_UndecodedDays", 1740, 1500, 375, 285, 18},
    {SetupField::Txt_ArcPath, "Txt_ArcPath", 4320, 60, 1515, 285, 22},
    {SetupField::Txt_ArcExt, "Txt_ArcExt", 4320, 360, 1515, 285, 24},
    {SetupField::Txt_SplitPattern, "Txt_SplitPattern", 4320, 660, 1515, 285, 26},
};

// One switch. Only the top differs from row to row; CreateBoxes supplies the common left edge,
// width and height. The caption is kept untranslated here and goes through Tr when the check box
// is made.
struct BoxDesign {
    SetupBox box;
    const char* name;
    const char* caption;
    int top;
    int tabOrder;
};
constexpr BoxDesign kBoxes[] = {
    {SetupBox::Chk3D_MoveArc, "Chk3D_MoveArc", TrMark("Move Archives"), 60, 9},
    {SetupBox::Chk3D_Inf2Msg, "Chk3D_Inf2Msg", TrMark("Info to Message"), 420, 10},
    {SetupBox::Chk3D_KillInfo, "Chk3D_KillInfo", TrMark("Kill Info Files"), 780, 11},
    {SetupBox::Chk3D_KillDecoded, "Chk3D_KillDecoded", TrMark("Kill Decoded 7+"), 1140, 12},
    {SetupBox::Chk3D_KillUnDecoded, "Chk3D_KillUnDecoded", TrMark("Kill UnDecoded 7+"), 1500, 13},
};

struct LabelDesign {
    const char* name;
    const char* caption;
    int left, top, width, height;
    SetupField field;  // the text box it labels
    // A "Days" label, navy and left-aligned beside its day box, names the switch whose age
    // limit the box holds; the others are dark red against their fields.
    std::optional<SetupBox> daysOf;
};
// The names Label6, Label7 and Label8 are looked up again at the end of CreateLabels, so a change
// to one of them has to be made in both places.
constexpr LabelDesign kLabels[] = {
    {"Label5", TrMark("Move Archives Path"), 2760, 120, 1515, 195, SetupField::Txt_ArcPath, {}},
    {"Label2", TrMark("Archive Extensions"), 2820, 420, 1455, 195, SetupField::Txt_ArcExt, {}},
    {"Label1", TrMark("Split Extensions"), 3060, 720, 1215, 195, SetupField::Txt_SplitPattern, {}},
    {"Label3", TrMark("Info Extensions"), 3120, 1020, 1155, 195, SetupField::Txt_InfPattern, {}},
    {"Label4", TrMark("Your CallSign"), 3240, 1320, 1035, 195, SetupField::Txt_Call, {}},
    {"Label6", TrMark("Days"), 2160, 840, 495, 195, SetupField::Txt_InfoFilesDays,
     SetupBox::Chk3D_KillInfo},
    {"Label7", TrMark("Days"), 2160, 1200, 495, 195, SetupField::Txt_DecodedDays,
     SetupBox::Chk3D_KillDecoded},
    {"Label8", TrMark("Days"), 2160, 1560, 495, 195, SetupField::Txt_UndecodedDays,
     SetupBox::Chk3D_KillUnDecoded},
};

}  // namespace

// `windowState_` is built from `model_`, not from the parameter, which has been moved from by
// then; this relies on `model_` being declared before it in the class.
SetupDialog::SetupDialog(SetupDialogCommands& commands, std::shared_ptr<SetupDialogModel> model)
    : QWidget(nullptr, Qt::Dialog),
      commands_(commands),
      model_(std::move(model)),
      windowState_(this, model_->window) {
    // Centred on the screen, each time the dialog is created.
    SetUpWindow(this, DesignedWindow::SetupDialog);

    // The order matters from here on: the look is applied to controls that exist, and Bind comes
    // last because its first rendering touches every control.
    CreateControls();
    ApplyClassicLook(this);
    ConnectEdits();
    Bind();
}

// Makes the panel and everything on it. CreateLabels has to follow CreateFields and CreateBoxes,
// since it looks up the text boxes and switches that its labels belong to.
void SetupDialog::CreateControls() {
    VSElastic1 = new Panel(this, QStringLiteral("VSElastic1"), Panel::Bevel::Dialog);
    // Takes the size the dialog has at this moment, so the window must have been set up before.
    VSElastic1->setGeometry(rect());
    VSElastic1->setMovesWindow(true);
    VSElastic1->setFont(SansSerif(kPointSize));

    TabOrder tabOrder;
    CreateButtons(tabOrder);
    CreatePicture();
    CreateFields(tabOrder);
    CreateBoxes(tabOrder);
    CreateCombo(tabOrder);
    CreateLabels();

    // The controls were gathered by kind, not by position. Sorted, they run Help 0, Save Setup 1,
    // Cancel 2, the call sign 4, the info pattern 5, the switches 9 to 13, the day boxes 14, 16
    // and 18, the run mode 20, and the archive and split boxes 22, 24 and 26.
    std::stable_sort(tabOrder.begin(), tabOrder.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Each call puts the second widget right after the first, so the pairs must be linked from
    // front to back; linking them in another order would break up the chain.
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
}

void SetupDialog::CreateButtons(TabOrder& tabOrder) {
    auto button = [&](const char* name, const char* caption, int left, int order) {
        // The last argument turns the focus highlight off, so a dotted rectangle marks the focus
        // and the caption keeps its colour.
        auto* b = new PanelButton(VSElastic1, QString::fromLatin1(name),
                                  QString::fromUtf8(Tr(caption)), false);
        b->setGeometry(TwipsRect(left, 1860, 1155, 315));
        b->setFont(SansSerif(kPointSize));
        tabOrder.emplace_back(order, b);
        return b;
    };
    // Help stands rightmost but comes first in the tab order, so Tab goes through the three
    // buttons from right to left. Their left edges are 1200 twips apart and each is 1155 wide,
    // which leaves a gap of 45.
    VSElastic4 = button("VSElastic4", TrMark("Help"), 4680, 0);
    VSElastic3 = button("VSElastic3", TrMark("Save Setup"), 3480, 1);
    VSElastic2 = button("VSElastic2", TrMark("Cancel"), 2280, 2);
}

void SetupDialog::CreatePicture() {
    Picture1 = new QLabel(VSElastic1);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(TwipsRect(1980, 120, 480, 480));
    Picture1->setFocusPolicy(Qt::NoFocus);
    Picture1->setAccessibleName(QStringLiteral("TARVEX"));
    // Asks for the icon at the label's own size, so the geometry must be set first; 480 twips are
    // 32 pixels at 96 dpi.
    Picture1->setPixmap(ProgramIcon().pixmap(Picture1->size()));
}

void SetupDialog::CreateFields(TabOrder& tabOrder) {
    for (const FieldDesign& design : kFields) {
        auto* edit = new QLineEdit(VSElastic1);
        edit->setObjectName(QString::fromLatin1(design.name));
        edit->setGeometry(TwipsRect(design.left, design.top, design.width, design.height));
        edit->setFont(SansSerif(kPointSize));
        SetTextColour(edit, QPalette::Text, kRed);
        // Fills the slot that Field() reads. The panel, as Qt parent, owns the text box; the array
        // only points to it.
        fields_[static_cast<std::size_t>(design.field)] = edit;
        tabOrder.emplace_back(design.tabOrder, edit);
    }
}

void SetupDialog::CreateBoxes(TabOrder& tabOrder) {
    for (const BoxDesign& design : kBoxes) {
        auto* box = new QCheckBox(QString::fromUtf8(Tr(design.caption)), VSElastic1);
        box->setObjectName(QString::fromLatin1(design.name));
        box->setGeometry(TwipsRect(60, design.top, 1635, 315));
        box->setFont(SansSerif(kPointSize));
        SetTextColour(box, QPalette::WindowText, kNavy);
        boxes_[static_cast<std::size_t>(design.box)] = box;
        tabOrder.emplace_back(design.tabOrder, box);
    }
}

void SetupDialog::CreateCombo(TabOrder& tabOrder) {
    Combo1 = new QComboBox(VSElastic1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(TwipsRect(60, 1860, 2175, 300));
    Combo1->setFont(SansSerif(kPointSize));
    // Must come before the calls below that use the line edit: a combo box has none until it is
    // editable, and becoming editable also gives it the completer that is removed next.
    Combo1->setEditable(true);
    // The typed text stays as typed: no completion, and Enter adds no entry to the list.
    Combo1->setCompleter(nullptr);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    // An entry's position in the list is the index passed to SelectComboEntry and compared with
    // ComboIndex, so the entries must keep the order of RunModeNames.
    for (const char* name : RunModeNames) Combo1->addItem(QString::fromUtf8(Tr(name)));
    Combo1->view();  // makes the drop-down list now, so that it gets the dialog's look too
    // Named in the words of the message that asks for a run mode. On Linux Qt gives screen
    // readers the box's text for its name, so its text field and list carry the name too.
    const QString name = QString::fromUtf8(Tr("Mode of Work"));
    Combo1->setAccessibleName(name);
    Combo1->lineEdit()->setAccessibleName(name);
    Combo1->view()->setAccessibleName(name);
    SetTextColour(Combo1, QPalette::Text, kNavy);
    tabOrder.emplace_back(20, Combo1);
}

void SetupDialog::CreateLabels() {
    for (const LabelDesign& design : kLabels) {
        const QString caption = QString::fromUtf8(Tr(design.caption));
        auto* label = new QLabel(caption, VSElastic1);
        label->setObjectName(QString::fromLatin1(design.name));
        label->setGeometry(TwipsRect(design.left, design.top, design.width, design.height));
        label->setFont(SansSerif(kPointSize));
        const bool daysLabel = design.daysOf.has_value();
        label->setAlignment((daysLabel ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        SetTextColour(label, QPalette::WindowText, daysLabel ? kNavy : kDarkRed);
        // A screen reader names each text box after its label, a day box after its switch as
        // well, since the three labels "Days" alone would not tell the boxes apart.
        QLineEdit* field = Field(design.field);
        label->setBuddy(field);
        // Untranslated, Txt_InfoFilesDays becomes "Kill Info Files Days", while Txt_ArcPath is
        // simply "Move Archives Path".
        field->setAccessibleName(daysLabel ? Box(*design.daysOf)->text() + u' ' + caption
                                           : caption);
    }
    // Kept as members because Control hands them to Render, which enables or greys them along with
    // their day boxes.
    Label6 = VSElastic1->findChild<QLabel*>(QStringLiteral("Label6"));
    Label7 = VSElastic1->findChild<QLabel*>(QStringLiteral("Label7"));
    Label8 = VSElastic1->findChild<QLabel*>(QStringLiteral("Label8"));
}

// Maps the model's controls that can be greyed to their widgets. Render uses the result without a
// null check for each value below kSetupControlCount, so a new SetupControl needs its own case
// here.
QWidget* SetupDialog::Control(SetupControl control) const {
    switch (control) {
        case SetupControl::Txt_InfoFilesDays:
            return Field(SetupField::Txt_InfoFilesDays);
        case SetupControl::Txt_DecodedDays:
            return Field(SetupField::Txt_DecodedDays);
        case SetupControl::Txt_UndecodedDays:
            return Field(SetupField::Txt_UndecodedDays);
        case SetupControl::Label6:
            return Label6;
        case SetupControl::Label7:
            return Label7;
        case SetupControl::Label8:
            return Label8;
        case SetupControl::Chk3D_KillInfo:
            return Box(SetupBox::Chk3D_KillInfo);
        case SetupControl::VSElastic2:
            return VSElastic2;
    }
    return nullptr;
}

// Connects the user's actions to the model and the commands. The signals textEdited, clicked and
// activated come from the user's input and not from setText, setChecked or setCurrentIndex, so
// what Render writes into the controls is not sent back to the model as an edit.
void SetupDialog::ConnectEdits() {
    for (const FieldDesign& design : kFields) {
        QLineEdit* edit = Field(design.field);
        const SetupField field = design.field;
        connect(edit, &QLineEdit::textEdited, this,
                [this, field](const QString& text) { model_->SetText(field, ToBytes(text)); });
        // Lets eventFilter see the box lose the focus, which is when its text is stored.
        edit->installEventFilter(this);
    }
    for (const BoxDesign& design : kBoxes) {
        const SetupBox box = design.box;
        connect(Box(box), &QCheckBox::clicked, this,
                [this, box](bool checked) { model_->SetChecked(box, checked); });
    }
    connect(Combo1->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { model_->SetComboText(ToBytes(text)); });
    connect(Combo1, &QComboBox::activated, this,
            [this](int index) { model_->SelectComboEntry(index); });
    Combo1->installEventFilter(this);
    Combo1->lineEdit()->installEventFilter(this);

    connect(VSElastic4, &QPushButton::clicked, this, [this] { commands_.ShowHelp(); });
    // F1 is the Help button, whichever control has the focus.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, VSElastic4, &QAbstractButton::click);
    // The field that still has the focus has not had its FocusOut, so it is stored before the
    // command runs. When the focus is on a button or nowhere, StoreField does nothing.
    connect(VSElastic3, &QPushButton::clicked, this, [this] {
        StoreField(focusWidget());
        commands_.SaveSetup();
    });
    connect(VSElastic2, &QPushButton::clicked, this, [this] { Cancel(); });
    // A close request from the window system, and Escape, act as Cancel.
    RouteCloseRequests(this, [this] { Cancel(); });
}

// Asks the model rather than relying on the greyed button, because close requests arrive here
// without a click on it.
void SetupDialog::Cancel() {
    if (model_->Enabled(SetupControl::VSElastic2)) commands_.CancelSetup();
}

// Stores a field as it loses the focus. The event is only observed: the base class returns false,
// so the widget still handles it itself.
bool SetupDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        StoreField(watched);
        // A text box without the focus shows the beginning of its text.
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) edit->home(false);
    }
    return QWidget::eventFilter(watched, event);
}

// Accepts any object, null included, and ignores what is neither a text box of the table nor the
// combo box. The combo box and its line edit count as one field, whichever of them is passed.
void SetupDialog::StoreField(QObject* field) {
    if (!field) return;
    if (field == Combo1 || field == Combo1->lineEdit()) return model_->StoreRunMode();
    for (const FieldDesign& design : kFields)
        if (field == Field(design.field)) return model_->StoreText(design.field);
}

// Both renderings are also run once by hand, so that the dialog shows the model's present state
// without waiting for a change.
void SetupDialog::Bind() {
    modelSubscription_ = model_->Subscribe([this] { Render(); });
    windowSubscription_ = model_->window.Subscribe([this] { RenderWindow(); });
    Render();
    RenderWindow();
}

// Brings the controls in line with the model, writing only what differs. A keystroke changes the
// model, which can lead straight back here; setting the same text again would throw the cursor to
// the end in the middle of typing.
void SetupDialog::Render() {
    for (const FieldDesign& design : kFields) {
        const QString text = FromBytes(model_->Text(design.field));
        QLineEdit* edit = Field(design.field);
        if (edit->text() != text) {
            edit->setText(text);
            // setText leaves the cursor at the end, which would show the tail of a long path; a
            // box being edited is left alone.
            if (!edit->hasFocus()) edit->home(false);
        }
    }
    for (const BoxDesign& design : kBoxes) {
        const bool checked = model_->Checked(design.box);
        if (Box(design.box)->isChecked() != checked) Box(design.box)->setChecked(checked);
    }
    // Relies on the SetupControl values running from 0 without gaps.
    for (int i = 0; i < kSetupControlCount; ++i) {
        const auto control = static_cast<SetupControl>(i);
        Control(control)->setEnabled(model_->Enabled(control));
    }
    RenderCombo();
}

void SetupDialog::RenderCombo() {
    const QString text = FromBytes(model_->ComboText());
    QLineEdit* edit = Combo1->lineEdit();
    // Read before anything is written, since setting the index or the text moves the cursor.
    const int cursor = edit->cursorPosition();
    const bool changed = Combo1->currentIndex() != model_->ComboIndex() || edit->text() != text;
    // The index goes first because selecting an entry replaces the text in the line. With index -1
    // and a typed text, setCurrentIndex(-1) empties the line and setEditText then puts the text
    // back; the other way round it would be lost.
    if (Combo1->currentIndex() != model_->ComboIndex())
        Combo1->setCurrentIndex(model_->ComboIndex());
    if (edit->text() != text) Combo1->setEditText(text);
    if (changed && edit->hasFocus()) edit->setCursorPosition(cursor);
}

// Applies the window state first and then compares the visibility with that of the last call.
// Going from hidden to shown sets the focus; a further notification while the dialog stays visible
// leaves the focus where the user has put it.
void SetupDialog::RenderWindow() {
    windowState_.Render();
    const bool visible = isVisible();
    // The focus starts on Help, the first control of the tab order, each time it is shown.
    if (visible && !wasVisible_) {
        activateWindow();
        VSElastic4->setFocus();
    }
    wasVisible_ = visible;
}

}  // namespace tarvex::ui
