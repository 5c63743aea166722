// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ClassicLook.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace tarvex::ui {
namespace {

// Gives windows their colours, font and style. ApplyClassicLook sets one palette on the window,
// which its children inherit except for colours they set themselves, and then hands one shared
// style to the window and each child. It reaches only children that exist by then, so call it
// after the controls are made. SetTextColour recolours a single widget, and DrawBevel serves
// widgets that paint their own edges.
QPalette ClassicPalette() {
    const QColor white(255, 255, 255);
    const QColor darkGrey(128, 128, 128);
    QPalette palette;
    palette.setColor(QPalette::Window, kFaceGrey);
    palette.setColor(QPalette::Button, kFaceGrey);
    palette.setColor(QPalette::Base, white);
    palette.setColor(QPalette::AlternateBase, white);
    palette.setColor(QPalette::WindowText, kBlack);
    palette.setColor(QPalette::ButtonText, kBlack);
    palette.setColor(QPalette::Text, kBlack);
    palette.setColor(QPalette::BrightText, white);
    palette.setColor(QPalette::Light, white);
    palette.setColor(QPalette::Midlight, QColor(223, 223, 223));
    palette.setColor(QPalette::Mid, QColor(160, 160, 160));
    palette.setColor(QPalette::Dark, darkGrey);
    palette.setColor(QPalette::Shadow, kBlack);
    palette.setColor(QPalette::Highlight, kNavy);
    palette.setColor(QPalette::HighlightedText, white);
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, darkGrey);
    palette.setColor(QPalette::Disabled, QPalette::Base, kFaceGrey);
    return palette;
}

// One style object for all windows, owned by the application.
QStyle* ClassicStyle() {
    static QStyle* style = [] {
        QStyle* windows = QStyleFactory::create(QStringLiteral("Windows"));
        // The parent matters because setStyle takes no ownership. The QApplication must therefore
        // exist before the first call. A null result is kept too, and not tried again.
        if (windows) windows->setParent(qApp);
        return windows;
    }();
    return style;
}

}  // namespace

QFont SansSerif(double pointSize) {
    QFont font(QString::fromLatin1(kSansSerif));
    font.setPointSizeF(pointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void SetTextColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    // Naming the groups is what spares the disabled colour: setColor without a group would
    // overwrite it as well.
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
    widget->setPalette(palette);
}

void ApplyClassicLook(QWidget* window) {
    window->setPalette(ClassicPalette());
    window->setAutoFillBackground(true);
    QStyle* style = ClassicStyle();
    // Without the style the window still has its palette and background.
    if (!style) return;
    window->setStyle(style);
    // A style set on a widget does not pass to its children, so each gets it directly.
    for (QWidget* child : window->findChildren<QWidget*>()) child->setStyle(style);
}

QRect DrawBevel(QPainter& painter, const QRect& rect, const QColor& topLeft,
                const QColor& bottomRight) {
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    // Drawn second, this colour takes the top right and bottom left corners, which both pairs of
    // lines share. A 10 x 10 rectangle at (0, 0) returns 8 x 8 at (1, 1), ready for a further
    // bevel inside.
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
    return rect.adjusted(1, 1, -1, -1);
}

}  // namespace tarvex::ui
