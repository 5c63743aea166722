// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PanelButton.h"

#include <QKeyEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <algorithm>

#include "ui/ClassicLook.h"

namespace tarvex::ui {
PanelButton::PanelButton(QWidget* parent, const QString& name, const QString& caption,
                         bool focusHighlight)
    : QPushButton(caption, parent), focusHighlight_(focusHighlight) {
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    SetCaptionColour(kBlack);
}

QRect PanelButton::captionArea() const {
    return rect().adjusted(3, 2, -3, -2);
}

void PanelButton::SetCaptionColour(const QColor& colour) {
    SetTextColour(this, QPalette::ButtonText, colour);
}

void PanelButton::focusInEvent(QFocusEvent* event) {
    if (focusHighlight_) SetCaptionColour(kBlue);
    QPushButton::focusInEvent(event);
}

void PanelButton::focusOutEvent(QFocusEvent* event) {
    if (focusHighlight_) SetCaptionColour(kBlack);
    QPushButton::focusOutEvent(event);
}

bool PanelButton::event(QEvent* event) {
    // The access key clicks at once; QPushButton would only animate a click and finish it
    // a moment later.
    if (event->type() == QEvent::Shortcut) {
        const auto* shortcutEvent = static_cast<QShortcutEvent*>(event);
        if (!shortcutEvent->isAmbiguous() && shortcutEvent->key() == shortcut()) {
            click();
            return true;
        }
    }
    return QPushButton::event(event);
}

void PanelButton::keyPressEvent(QKeyEvent* event) {
    // Enter presses the button that has the focus, as in the dialogs of the time.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void PanelButton::DrawCaption(QPainter& painter, const QRect& area, const QColor& colour) const {
    QString caption = text();
    const qsizetype key = caption.indexOf(u'&');
    if (key >= 0) caption.remove(key, 1);
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    painter.setPen(colour);
    QRect drawn;
    painter.drawText(area, flags, caption, &drawn);
    if (key < 0 || key >= caption.size()) return;
    // The access key's underline is drawn here, at least a few pixels wide: under a narrow
    // letter such as the "I" of "Info Files" the font's own would be a mere dot.
    const QFontMetrics metrics = painter.fontMetrics();
    const int left = drawn.left() + metrics.horizontalAdvance(caption.left(key));
    const int letter = metrics.horizontalAdvance(caption.at(key));
    const int width = std::max(letter, metrics.horizontalAdvance(u'n') * 3 / 4);
    const int y = drawn.top() + metrics.ascent() + std::max(1, metrics.underlinePos());
    const int thickness = std::max(1, metrics.lineWidth());
    painter.fillRect(QRect(left + (letter - width) / 2, y, width, thickness), colour);
}

void PanelButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    const QRect outer = rect();
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    painter.fillRect(outer, colours.color(QPalette::Button));
    const bool down = isDown();
    if (down) {
        DrawBevel(painter, outer, colours.color(QPalette::Shadow), colours.color(QPalette::Light));
        DrawBevel(painter, inner, colours.color(QPalette::Dark), colours.color(QPalette::Button));
    } else {
        DrawBevel(painter, outer, colours.color(QPalette::Light), colours.color(QPalette::Shadow));
        DrawBevel(painter, inner, colours.color(QPalette::Midlight), colours.color(QPalette::Dark));
    }

    // Pressed, the caption sinks with the face.
    const QRect area = down ? captionArea().translated(1, 1) : captionArea();
    painter.setFont(font());
    // Greyed only when the button itself is off; a window that takes no input keeps its look.
    if (isEnabledTo(window())) {
        DrawCaption(painter, area, colours.color(QPalette::Active, QPalette::ButtonText));
    } else {
        // Greyed: the caption engraved into the face.
        DrawCaption(painter, area.translated(1, 1), colours.color(QPalette::Light));
        DrawCaption(painter, area, colours.color(QPalette::Disabled, QPalette::ButtonText));
    }
    if (hasFocus() && !focusHighlight_) {
        QPen dotted(colours.color(QPalette::Active, QPalette::ButtonText));
        dotted.setStyle(Qt::DotLine);
        painter.setPen(dotted);
        painter.drawRect(outer.adjusted(3, 3, -4, -4));
    }
}

}  // namespace tarvex::ui
