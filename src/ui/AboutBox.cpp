// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AboutBox.h"

#include <QEvent>
#include <QLabel>
#include <utility>

#include "driver/Commands.h"
#include "platform/Release.h"
#include "platform/Translation.h"
#include "ui/ClassicLook.h"
#include "ui/CloseRequests.h"
#include "ui/Panel.h"
#include "ui/WindowDesign.h"

namespace tarvex::ui {

namespace {

// The program's name with the version of the build, what it is for and its author.
QString AboutText() {
    return QString::fromStdString(Fill(Tr("TARVEX version %1\n"
                                          "7PLUS housekeeping for packet radio\n"
                                          "By the TARVEX developers, 2026"),
                                       {TARVEX_VERSION}));
}

QString Notice() {
    return QString::fromUtf8(
        Tr("Free software under the GNU General Public License, version 3 or later. It comes "
           "with no warranty of any kind."));
}

}  // namespace

AboutBox::AboutBox(AboutCommands& commands, std::shared_ptr<AboutModel> model)
    : QWidget(nullptr, Qt::Window),
      commands_(commands),
      model_(std::move(model)),
      windowState_(this, model_->window) {
    SetUpWindow(this, DesignedWindow::AboutBox);

    VSElastic1 = new Panel(this, QStringLiteral("VSElastic1"), Panel::Bevel::Raised);
    VSElastic1->setGeometry(rect());
    VSElastic1->setCaption(AboutText());
    VSElastic1->setCaptionFlags(Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap);
    // The about text fills the panel above the notice.
    VSElastic1->setCaptionRect(QRect(Twips(120), Twips(60), Twips(5205), Twips(1320)));
    VSElastic1->setFont(SansSerif(13.5));
    SetTextColour(VSElastic1, QPalette::WindowText, kBlue);
    VSElastic1->setAccessibleRole(QAccessible::StaticText);

    Label1 = new QLabel(Notice(), VSElastic1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(TwipsRect(240, 1440, 4935, 795));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(SansSerif(9.75));
    SetTextColour(Label1, QPalette::WindowText, kRed);
    // A label passes a double-click on to the panel under it; the notice keeps its own.
    Label1->installEventFilter(this);

    ApplyClassicLook(this);
    connect(VSElastic1, &Panel::doubleClicked, this, [this] { commands_.CloseAbout(); });
    // From the title bar, the window system or Escape: the program closes the box and enables
    // the main window again.
    RouteCloseRequests(this, [this] { commands_.CloseAbout(); });
    windowSubscription_ = model_->window.Subscribe([this] { windowState_.Render(); });
    windowState_.Render();
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label1 && event->type() == QEvent::MouseButtonDblClick) {
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void AboutBox::resizeEvent(QResizeEvent* event) {
    // The box has a sizing border; the panel keeps filling it.
    VSElastic1->setGeometry(rect());
    QWidget::resizeEvent(event);
}

}  // namespace tarvex::ui
