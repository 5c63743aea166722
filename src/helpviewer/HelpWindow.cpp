// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpviewer/HelpWindow.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include "helpviewer/HelpText.h"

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
    setWindowTitle(QStringLiteral("TARVEX Help"));
    setWindowIcon(QIcon(QStringLiteral(":/tarvex/tarvex.png")));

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
    // TARVEX's main window opens near the screen's top-left corner; the help opens in the
    // bottom-right corner, where it covers that window least.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        size = size.boundedTo(area.size());
        move(area.right() + 1 - size.width(), area.bottom() + 1 - size.height());
    }
    resize(size);
    text_->setFocus();
}

}  // namespace tarvex
