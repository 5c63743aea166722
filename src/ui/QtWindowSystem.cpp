// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/QtWindowSystem.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSpacerItem>
#include <QStringList>
#include <unordered_set>

#include "ui/ClassicLook.h"
#include "ui/DesktopIdentity.h"
#include "ui/FontSubstitutions.h"
#include "ui/KeyboardFocus.h"
#include "ui/Text.h"

namespace tarvex {
namespace {

// While it lives, input from the user (keys, the mouse, touch, shortcuts) reaches no window: it
// is dropped, not kept for later, as a click on a program that works is. Everything else, a
// close request among it, is delivered.
class SwallowUserInput : public QObject {
public:
    SwallowUserInput() { QCoreApplication::instance()->installEventFilter(this); }
    ~SwallowUserInput() override { QCoreApplication::instance()->removeEventFilter(this); }
    SwallowUserInput(const SwallowUserInput&) = delete;
    SwallowUserInput& operator=(const SwallowUserInput&) = delete;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::InputMethod:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::NonClientAreaMouseButtonPress:
            case QEvent::NonClientAreaMouseButtonRelease:
            case QEvent::NonClientAreaMouseButtonDblClick:
            case QEvent::NonClientAreaMouseMove:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TouchCancel:
            case QEvent::TabletPress:
            case QEvent::TabletMove:
            case QEvent::TabletRelease:
                return true;
            default:
                return false;
        }
    }
};

// Gives the keyboard back to the window that had it, once it is in front again.
void Reactivate(const QPointer<QWidget>& window) {
    if (window) ui::GiveKeyboardTo(window);
}

// The programs started and not yet ended; never destroyed, so that what still runs when
// TARVEX ends is let go rather than killed.
std::unordered_set<QProcess*>& StillRunning() {
    static auto* processes = new std::unordered_set<QProcess*>;
    return *processes;
}

void Forget(QProcess* process) {
    StillRunning().erase(process);
    process->deleteLater();
}

}  // namespace

namespace ui {

QString MessageBoxText(const Utf8Text& text) {
    return FromBytes(WithPlainLineBreaks(text));
}

std::unique_ptr<QMessageBox> MakeMessageBox(const Utf8Text& text) {
    InstallFontSubstitutions();
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, QString::fromUtf8(kProgramTitle),
                                             MessageBoxText(text), QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);
    box->setObjectName(QStringLiteral("MessageBox"));
    ApplyClassicLook(box.get());
    // After the style, which may give the standard buttons its icons.
    box->button(QMessageBox::Ok)->setIcon(QIcon());
    // Wide enough that a title bar shows the whole caption beside its buttons.
    const int captionWidth = box->fontMetrics().horizontalAdvance(box->windowTitle()) + 120;
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(captionWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

}  // namespace ui

namespace {

// The offscreen and minimal platforms show nothing: a box there waits for a click that can never
// come.
bool NothingCanBeShown() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

}  // namespace

QtWindowSystem::QtWindowSystem() {
    ui::NameTheApplication("tarvex");
}

void QtWindowSystem::ShowMessage(const Utf8Text& text) {
    if (NothingCanBeShown()) {
        TellUnshownMessage(text);
        return MessageNobodyCanClose();
    }
    const QPointer<QWidget> active = QApplication::activeWindow();
    ui::MakeMessageBox(text)->exec();
    Reactivate(active);
}

void QtWindowSystem::Beep() {
    QApplication::beep();
}

void QtWindowSystem::ProcessPendingEvents() {
    // Qt's own ExcludeUserInputEvents would hold back the window manager's close request too
    // (its X11 plugin counts WM_DELETE_WINDOW as user input), so that closing the window during
    // the start-up run would end nothing: everything is let through here but the input itself.
    const SwallowUserInput swallow;
    QCoreApplication::processEvents();
}

void QtWindowSystem::LeaveEventLoop() {
    QCoreApplication::exit();
}

bool QtWindowSystem::StartProgram(const std::string& program,
                                  const std::vector<std::string>& args) {
    QStringList arguments;
    for (const auto& arg : args) arguments << QString::fromStdString(arg);
    // Watched, not waited for: when it ends, the window it was started from takes the keyboard
    // again, which without a window manager nobody else would hand back. It has no parent: a
    // QProcess deleted while its program runs kills the program, and the help viewer stays
    // open when TARVEX ends.
    auto* process = new QProcess;
    StillRunning().insert(process);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setInputChannelMode(QProcess::ForwardedInputChannel);
    const QPointer<QWidget> active = QApplication::activeWindow();
    QObject::connect(process, &QProcess::finished, process, [process, active] {
        Reactivate(active);
        Forget(process);
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError) {
        if (process->state() == QProcess::NotRunning) Forget(process);
    });
    process->start(QString::fromStdString(program), arguments);
    return process->waitForStarted();
}

}  // namespace tarvex
