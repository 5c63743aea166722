// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PanelButton.h"

#include <QKeyEvent>
#include <QPainter>
#include <QShortcutEvent>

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

    const int shift = down ? 1 : 0;
    const QRect area = outer.adjusted(3 + shift, 2 + shift, -3 + shift, -2 + shift);
    const int flags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
    painter.setFont(font());
    // Greyed only when the button itself is off; a window that takes no input keeps its look.
    if (isEnabledTo(window())) {
        painter.setPen(colours.color(QPalette::Active, QPalette::ButtonText));
        painter.drawText(area, flags, text());
    } else {
        // Greyed: the caption engraved into the face.
        painter.setPen(colours.color(QPalette::Light));
        painter.drawText(area.translated(1, 1), flags, text());
        painter.setPen(colours.color(QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(area, flags, text());
    }
    if (hasFocus() && !focusHighlight_) {
        QPen dotted(colours.color(QPalette::Active, QPalette::ButtonText));
        dotted.setStyle(Qt::DotLine);
        painter.setPen(dotted);
        painter.drawRect(outer.adjusted(3, 3, -4, -4));
    }
}

}  // namespace tarvex::ui
