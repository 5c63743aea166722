// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QFrame>
#include <QPoint>
#include <QString>

namespace tarvex::ui {

// A 3-D panel: a grey face inside a bevel, with an optional caption. The windows use it as
// their background, as the main window's status and version lines and as the about text.
// Screen readers read its caption as its name and its text, and hear of every change of it
// (see AccessiblePanel).
class Panel : public QFrame {
    Q_OBJECT
public:
    // Raised and Inset are one pixel deep; Window is the thin border of a window without a
    // title bar, Dialog its double (dialog) border.
    enum class Bevel { Raised, Inset, Window, Dialog };

    explicit Panel(QWidget* parent, const QString& name, Bevel bevel = Bevel::Raised);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    // Qt::Alignment flags, plus Qt::TextWordWrap for a caption of several lines.
    void setCaptionFlags(int flags);
    // The caption's area inside the panel; the whole inner face unless set.
    void setCaptionRect(const QRect& rect);
    // Where the caption is drawn: the rectangle set, or the face inside the bevel.
    QRect captionArea() const;

    // What screen readers are told the panel is: a pane that groups controls unless its window
    // makes it a label (StaticText) or a status line (StatusBar).
    QAccessible::Role accessibleRole() const { return accessibleRole_; }
    void setAccessibleRole(QAccessible::Role role) { accessibleRole_ = role; }
    // Where character `offset` of the caption is drawn, in the panel's coordinates; an empty
    // rectangle for an offset outside the caption and for a caption of several lines.
    QRect captionCharacterRect(int offset) const;
    // The caption's character drawn at `point`; -1 where none is.
    int captionOffsetAt(const QPoint& point) const;

    // Dragging the panel with the left button moves its window (a window without a title bar
    // has nothing else to be moved by).
    void setMovesWindow(bool moves) { movesWindow_ = moves; }

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The caption flags as drawn in `area`.
    int CaptionDrawFlags(const QRect& area) const;
    void AnnounceCaption(const QString& previous);

    QString caption_;
    int captionFlags_;
    QRect captionRect_;
    bool movesWindow_ = false;
    Bevel bevel_;
    QAccessible::Role accessibleRole_ = QAccessible::Pane;
    bool pressed_ = false;
    bool dragging_ = false;
    QPoint pressGlobal_;
    // Where the left button went down, relative to the window's top-left corner.
    QPoint pressOffset_;
};

}  // namespace tarvex::ui
