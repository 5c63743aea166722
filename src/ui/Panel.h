// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QPoint>
#include <QString>

namespace tarvex::ui {

// A 3-D panel: a grey face inside a bevel, with an optional caption. The windows use it as
// their background, as the main window's status and version lines and as the about text.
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
    QString caption_;
    int captionFlags_;
    QRect captionRect_;
    bool movesWindow_ = false;
    Bevel bevel_;
    bool pressed_ = false;
    bool dragging_ = false;
    QPoint pressGlobal_;
    // Where the left button went down, relative to the window's top-left corner.
    QPoint pressOffset_;
};

}  // namespace tarvex::ui
