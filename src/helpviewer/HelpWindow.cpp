// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpviewer/HelpWindow.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QIcon>
#include <QKeySequence>
#include <QPlainTextEdit>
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
    resize(metrics.horizontalAdvance(QLatin1Char('M')) * kColumns, metrics.lineSpacing() * kLines);
    text_->setFocus();
}

}  // namespace tarvex
