// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MainWindow.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QShortcut>
#include <string>

#include "driver/Commands.h"
#include "housekeeping/FileList.h"
#include "model/MainWindowModel.h"
#include "model/StatusLine.h"
#include "platform/Translation.h"
#include "platform/WindowSystem.h"
#include "ui/ClassicLook.h"
#include "ui/FileListModel.h"
#include "ui/FileListView.h"
#include "ui/KeepAbove.h"
#include "ui/Panel.h"
#include "ui/PanelButton.h"
#include "ui/Text.h"
#include "ui/WindowDesign.h"

namespace tarvex::ui {
namespace {

struct ButtonDesign {
    const char* name;
    const char* caption;
    int left;
    int top;
    void (*action)(MainWindowCommands&);
};

// The button grid, in the tab order: two columns, five rows; the captions are shown in the
// user's language. "&Old7plus dir" and "&On Top" share the access key O; Alt+O belongs to the
// first of them (see CreateControls).
constexpr ButtonDesign kButtons[MainWindow::kButtonCount] = {
    {"cmd7decode", TrMark("&7decode dir"), 2040, 600,
     [](MainWindowCommands& c) { c.ScanUndecodedFiles(); }},
    {"cmdOld7plus", TrMark("&Old7plus dir"), 3120, 600,
     [](MainWindowCommands& c) { c.ScanOldFiles(); }},
    {"cmdArchive", TrMark("&Archives"), 2040, 960, [](MainWindowCommands& c) { c.ScanArchives(); }},
    {"cmdInfoFiles", TrMark("&Info Files"), 3120, 960,
     [](MainWindowCommands& c) { c.ScanInfoFiles(); }},
    {"cmdHelp", TrMark("&Help"), 2040, 1320, [](MainWindowCommands& c) { c.ShowHelp(); }},
    {"cmdAbout", TrMark("A&bout"), 3120, 1320, [](MainWindowCommands& c) { c.OpenAbout(); }},
    {"cmdSetup", TrMark("&Setup"), 2040, 1680, [](MainWindowCommands& c) { c.OpenSetup(); }},
    {"cmdClose", TrMark("&Close"), 3120, 1680, [](MainWindowCommands& c) { c.ShutDown(); }},
    {"cmdMinimize", TrMark("&Minimize"), 2040, 2040, [](MainWindowCommands& c) { c.Minimize(); }},
    {"cmdOnTop", TrMark("&On Top"), 3120, 2040, [](MainWindowCommands& c) { c.ToggleOnTop(); }},
};
constexpr int kButtonWidth = 1035;
constexpr int kButtonHeight = 315;
constexpr int kHelpButton = 4;
constexpr int kOnTopButton = 9;

constexpr double kControlPointSize = 8.25;

// What a screen reader calls the file list: the files of the folder it lists.
QString ListName(const std::string& folder) {
    const QString name = QFileInfo(FromBytes(folder)).fileName();
    return name.isEmpty() ? QString::fromUtf8(Tr("Files"))
                          : QString::fromUtf8(Tr("Files in %1")).arg(name);
}

}  // namespace

MainWindow::MainWindow(MainWindowModel& model, FileList& list, StatusLine& statusLine,
                       MainWindowCommands& commands)
    : QWidget(nullptr, Qt::Window),
      model_(model),
      list_(list),
      statusLine_(statusLine),
      commands_(commands),
      windowState_(this, model.window) {
    SetUpWindow(this, DesignedWindow::MainWindow);

    CreateControls();
    ApplyClassicLook(this);
    ConnectActions();
    Bind();
}

void MainWindow::CreateControls() {
    VSElastic1 = new Panel(this, QStringLiteral("VSElastic1"), Panel::Bevel::Window);
    VSElastic1->setGeometry(rect());

    SSFile1 = new FileListView(VSElastic1, QStringLiteral("SSFile1"));
    SSFile1->setGeometry(TwipsRect(120, 600, 1815, 2190));
    SSFile1->setFont(SansSerif(kControlPointSize));
    entries_ = new FileListModel(list_, this);
    SSFile1->setModel(entries_);

    VSElastic2 = new Panel(VSElastic1, QStringLiteral("VSElastic2"), Panel::Bevel::Inset);
    VSElastic2->setGeometry(TwipsRect(120, 120, 4035, 375));
    VSElastic2->setFont(SansSerif(kControlPointSize));
    VSElastic2->setMovesWindow(true);
    VSElastic2->setAccessibleRole(QAccessible::StatusBar);

    // The version line keeps the window system's own font.
    VSElastic3 = new Panel(VSElastic1, QStringLiteral("VSElastic3"), Panel::Bevel::Inset);
    VSElastic3->setGeometry(TwipsRect(2040, 2400, 2115, 375));
    VSElastic3->setCaption(QString::fromLatin1(kProgramTitle));
    SetTextColour(VSElastic3, QPalette::WindowText, kBlue);
    VSElastic3->setMovesWindow(true);
    VSElastic3->setAccessibleRole(QAccessible::StaticText);

    for (int i = 0; i < kButtonCount; ++i) {
        const ButtonDesign& design = kButtons[i];
        auto* button = new PanelButton(VSElastic1, QString::fromLatin1(design.name),
                                       QString::fromUtf8(Tr(design.caption)), true);
        button->setGeometry(TwipsRect(design.left, design.top, kButtonWidth, kButtonHeight));
        button->setFont(SansSerif(kControlPointSize));
        button->setEnabled(false);
        buttons_[i] = button;
    }
    // Two buttons sharing one access key would only pass the focus between them: the key
    // belongs to the first of them in the tab order, and the other is reached by the mouse or
    // the Tab key. In English Alt+O lists the Old7plus folder, and On Top has no key.
    for (int i = 0; i < kButtonCount; ++i)
        for (int earlier = 0; earlier < i; ++earlier)
            if (!buttons_[i]->shortcut().isEmpty() &&
                buttons_[i]->shortcut() == buttons_[earlier]->shortcut())
                buttons_[i]->setShortcut(QKeySequence());
    // On Top is a toggle to screen readers, checked while the window is kept on top; it is
    // painted as the other buttons are, and its check mark shows nowhere.
    buttons_[kOnTopButton]->setCheckable(true);

    QWidget* previous = SSFile1;
    for (PanelButton* button : buttons_) {
        setTabOrder(previous, button);
        previous = button;
    }
    SSFile1->setFocus();
}

void MainWindow::ConnectActions() {
    for (int i = 0; i < kButtonCount; ++i) {
        if (i == kOnTopButton) continue;
        auto action = kButtons[i].action;
        connect(buttons_[i], &QPushButton::clicked, this, [this, action] { action(commands_); });
    }
    // A click flips On Top's check mark, and so does a screen reader's toggle action, which
    // does not click; the window follows where the mark and OnTopFlag part.
    connect(buttons_[kOnTopButton], &QPushButton::toggled, this, [this](bool checked) {
        if (checked != (model_.OnTopFlag() == 1)) kButtons[kOnTopButton].action(commands_);
    });
    // F1 asks for the help, as in every Windows program: it clicks the Help button, so it does
    // nothing while the buttons take no input.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, buttons_[kHelpButton], &QAbstractButton::click);
    connect(VSElastic2, &Panel::doubleClicked, this, [this] { commands_.ShowConfiguration(); });
    connect(SSFile1, &FileListView::entryDoubleClicked, this,
            [this](int row) { commands_.DeleteEntry(row); });
    connect(SSFile1, &FileListView::buttonReleased, this,
            [this](int code) { commands_.ViewInfoFile(code); });
    connect(SSFile1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (renderingSelection_) return;
                commands_.SelectEntry(current.isValid() ? current.row() : -1);
            });
}

void MainWindow::Bind() {
    subscriptions_.push_back(model_.Subscribe([this] {
        RenderButtons();
        RenderOnTop();
    }));
    subscriptions_.push_back(model_.window.Subscribe([this] { windowState_.Render(); }));
    subscriptions_.push_back(statusLine_.Subscribe([this] { RenderStatusLine(); }));
    subscriptions_.push_back(list_.contentsChanged.Subscribe([this] {
        entries_->Reload();
        RenderSelection();
        RenderListName();
    }));
    subscriptions_.push_back(list_.selectionChanged.Subscribe([this] { RenderSelection(); }));

    RenderButtons();
    RenderOnTop();
    RenderStatusLine();
    RenderSelection();
    RenderListName();
    windowState_.Render();
}

void MainWindow::RenderButtons() {
    const bool enabled = model_.ButtonsEnabled();
    for (PanelButton* button : buttons_) button->setEnabled(enabled);
}

void MainWindow::RenderOnTop() {
    const bool onTop = model_.OnTopFlag() == 1;
    buttons_[kOnTopButton]->setChecked(onTop);
    if (onTop != KeptAbove(*this)) KeepAbove(*this, onTop);
}

void MainWindow::RenderStatusLine() {
    VSElastic2->setCaption(FromBytes(statusLine_.Text()));
}

void MainWindow::RenderListName() {
    const QString name = ListName(list_.Folder());
    if (SSFile1->accessibleName() != name) SSFile1->setAccessibleName(name);
}

void MainWindow::RenderSelection() {
    const int selected = list_.SelectedIndex();
    QItemSelectionModel* selection = SSFile1->selectionModel();
    const QModelIndex current = SSFile1->currentIndex();
    if (current.isValid() ? current.row() == selected : selected < 0) return;
    renderingSelection_ = true;
    if (selected >= 0 && selected < entries_->rowCount()) {
        const QModelIndex index = entries_->index(selected);
        // The list scrolls to its new current entry by itself: at once when shown, and when
        // it is next shown when hidden, which spares a hidden list of many thousand entries
        // the layout a scroll needs.
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    } else {
        selection->clear();
    }
    renderingSelection_ = false;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    commands_.ShutDown();
    event->accept();
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) windowState_.WindowStateChanged();
    QWidget::changeEvent(event);
}

}  // namespace tarvex::ui
