// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TextViewer.h"

#include <QFontDatabase>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <utility>

#include "driver/Commands.h"
#include "platform/Translation.h"
#include "ui/ClassicLook.h"
#include "ui/CloseRequests.h"
#include "ui/Panel.h"
#include "ui/Text.h"
#include "ui/WindowDesign.h"

namespace tarvex::ui {

// Shows the model's text in a window that the constructor builds and two subscriptions keep
// current: one replaces the text, the other renders the window state. Closing goes the other way:
// a close request, Escape or a left double-click on the text calls CloseViewer, and the widget
// itself does not close anything.
TextViewer::TextViewer(ViewerCommands& commands, std::shared_ptr<ViewerModel> model)
    : QWidget(nullptr, Qt::Window),
      commands_(commands),
      model_(std::move(model)),
      windowState_(this, model_->window) {
    SetUpWindow(this, DesignedWindow::Viewer);

    VSElastic1 = new Panel(this, QStringLiteral("VSElastic1"), Panel::Bevel::Window);
    VSElastic1->setGeometry(rect());

    Text1 = new QPlainTextEdit(VSElastic1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QString::fromUtf8(Tr("Info File")));
    Text1->setGeometry(TwipsRect(60, 60, 2910, 1140));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without scroll bars, long lines wrap at the box's edge.
    Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(9);
    Text1->setFont(fixed);
    // Mouse events over the text go to the edit's viewport, so a filter on Text1 itself would miss
    // the double-click.
    Text1->viewport()->installEventFilter(this);

    ApplyClassicLook(this);
    // A close request from the window system, and Escape, are CloseViewer.
    RouteCloseRequests(this, [this] { commands_.CloseViewer(); });
    textSubscription_ = model_->Subscribe([this] { RenderText(); });
    windowSubscription_ = model_->window.Subscribe([this] { windowState_.Render(); });
    // Both are rendered once by hand, so the window does not wait for a first change; the state
    // comes last because it may show the window.
    RenderText();
    windowState_.Render();
}

void TextViewer::RenderText() {
    Text1->setPlainText(FromBytes(model_->Text()));
}

bool TextViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        commands_.CloseViewer();
        // Consumed here, so the edit does not also select the word under the pointer.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tarvex::ui
