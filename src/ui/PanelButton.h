// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

class QPainter;

namespace tarvex::ui {

// A 3-D panel used as a push button: a grey face in a raised bevel that sinks while pressed,
// with its caption's access key underlined. The "&" of the caption makes Alt + that key
// click the button, as QPushButton does.
class PanelButton : public QPushButton {
    Q_OBJECT
public:
    // With `focusHighlight` the caption turns blue while the button has the focus and black
    // again when it loses it; without, a dotted rectangle marks the focus.
    PanelButton(QWidget* parent, const QString& name, const QString& caption, bool focusHighlight);

    // Where the caption is drawn while the button is up: the face inside its bevel.
    QRect captionArea() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetCaptionColour(const QColor& colour);
    // The caption without its "&", the access key underlined.
    void DrawCaption(QPainter& painter, const QRect& area, const QColor& colour) const;

    bool focusHighlight_;
};

}  // namespace tarvex::ui
