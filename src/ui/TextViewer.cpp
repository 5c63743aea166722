// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TextViewer.h"

#include <QFontDatabase>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <utility>

#include "driver/Program.h"
#include "ui/ClassicLook.h"
#include "ui/Panel.h"
#include "ui/Subscribe.h"
#include "ui/Text.h"

namespace tarvex::ui {

TextViewer::TextViewer(Program& program, std::shared_ptr<ViewerModel> model)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      program_(program),
      model_(std::move(model)),
      windowState_(this, model_->window) {
    setObjectName(QStringLiteral("TARVSHOW"));
    setWindowTitle(QStringLiteral("TARVEX Info File"));
    const QIcon icon = ProgramIcon();
    if (!icon.isNull()) setWindowIcon(icon);
    setFixedSize(Twips(3030), Twips(1260));
    move(Twips(2400), Twips(1020));

    VSElastic1 = new Panel(this, QStringLiteral("VSElastic1"), Panel::Bevel::Window);
    VSElastic1->setGeometry(rect());

    Text1 = new QPlainTextEdit(VSElastic1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(TwipsRect(60, 60, 2910, 1140));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without scroll bars, long lines wrap at the box's edge.
    Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(9);
    Text1->setFont(fixed);
    Text1->viewport()->installEventFilter(this);

    ApplyClassicLook(this);
    Subscribe(*model_, this, [](TextViewer* w) { w->RenderText(); });
    Subscribe(model_->window, this, [](TextViewer* w) { w->windowState_.Render(); });
    RenderText();
    windowState_.Render();
}

void TextViewer::RenderText() {
    Text1->setPlainText(FromBytes(model_->Text()));
}

bool TextViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        program_.CloseViewer();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tarvex::ui
