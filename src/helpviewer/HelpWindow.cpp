// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpviewer/HelpWindow.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "helpviewer/HelpText.h"
#include "helpviewer/OuterFrame.h"
#include "platform/Translation.h"

namespace tarvex {
namespace {

// The help file is laid out in lines of at most 78 characters; room for them, the margins and
// a scroll bar.
constexpr int kColumns = 90;
constexpr int kLines = 34;

}  // namespace

HelpWindow::HelpWindow(const HelpText& help, QWidget* parent)
    : QWidget(parent), text_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QString::fromUtf8(Tr("TARVEX Help")));

    text_->setObjectName(QStringLiteral("HelpText"));
    text_->setReadOnly(true);
    // A fixed-pitch font keeps the file's indented lists and tables in line.
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->setLineWrapMode(help.opened ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    text_->setPlainText(help.text);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);

    const QFontMetrics metrics(text_->font());
    QSize size(metrics.horizontalAdvance(QLatin1Char('M')) * kColumns,
               metrics.lineSpacing() * kLines);
    // No smaller than its buttons and text need, which the layout would grow it to anyway.
    size = size.expandedTo(minimumSizeHint());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size);
    KeepInCorner();
    text_->setFocus();

    // The window manager frames the window some time after it is shown; until then its frame
    // is not known, so the window is placed again as the frame arrives.
    settling_.setSingleShot(true);
    settling_.setInterval(1500);
}

void HelpWindow::KeepInCorner() {
    // TARVEX's main window opens near the screen's top-left corner; the help opens in the
    // bottom-right corner, where it covers that window least, frame and all inside the screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    // Placed by the frame the window system has: where Qt's idea of the frame is a margin off,
    // the window moves by what the system's frame lacks.
    const QRect area = screen->availableGeometry();
    const QRect frame = OuterFrame(*this);
    const QPoint corner(std::max(area.left(), area.right() + 1 - frame.width()),
                        std::max(area.top(), area.bottom() + 1 - frame.height()));
    if (frame.topLeft() != corner) move(pos() + (corner - frame.topLeft()));
}

void HelpWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shownOnce_) {
        settling_.start();
        // Once the system has the window on the screen, with its frame as the system draws it.
        QMetaObject::invokeMethod(this, &HelpWindow::KeepInCorner, Qt::QueuedConnection);
    }
    shownOnce_ = true;
}

void HelpWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (settling_.isActive()) KeepInCorner();
}

void HelpWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (settling_.isActive()) KeepInCorner();
}

}  // namespace tarvex
