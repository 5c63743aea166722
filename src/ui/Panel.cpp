// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Panel.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <utility>

#include "ui/ClassicLook.h"

namespace tarvex::ui {
namespace {

// Used for the contents margins alone; painting and the caption go by BevelRings. The two differ
// for Dialog, which has a margin of 3 around two drawn rings.
int BevelDepth(Panel::Bevel bevel) {
    switch (bevel) {
        case Panel::Bevel::Raised:
        case Panel::Bevel::Inset:
            return 1;
        case Panel::Bevel::Window:
            return 2;
        case Panel::Bevel::Dialog:
            return 3;
    }
    return 1;
}

// How many one-pixel rings of bevel paintEvent draws around the face.
int BevelRings(Panel::Bevel bevel) {
    // Has to match the number of DrawBevel calls paintEvent makes for the same bevel, since
    // captionArea insets the caption by it.
    return bevel == Panel::Bevel::Window || bevel == Panel::Bevel::Dialog ? 2 : 1;
}

}  // namespace

Panel::Panel(QWidget* parent, const QString& name, Bevel bevel)
    : QFrame(parent), captionFlags_(Qt::AlignCenter), bevel_(bevel) {
    setObjectName(name);
    setFocusPolicy(Qt::NoFocus);
    const int depth = BevelDepth(bevel);
    setContentsMargins(depth, depth, depth, depth);
}

void Panel::setCaption(const QString& caption) {
    // An unchanged caption costs neither a repaint nor a screen reader event, so callers may set
    // it as often as they like.
    if (caption == caption_) return;
    const QString previous = std::exchange(caption_, caption);
    update();
    AnnounceCaption(previous);
}

void Panel::AnnounceCaption(const QString& previous) {
    // Only while a screen reader listens is an event worth its making.
    if (!QAccessible::isActive()) return;
    // With an accessible name of its own the panel's name does not follow the caption, so only the
    // text change is reported.
    if (accessibleName().isEmpty()) {
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    QAccessibleTextUpdateEvent rewritten(this, 0, previous, caption_);
    QAccessible::updateAccessibility(&rewritten);
}

void Panel::setCaptionFlags(int flags) {
    captionFlags_ = flags;
    update();
}

void Panel::setCaptionRect(const QRect& rect) {
    captionRect_ = rect;
    update();
}

QRect Panel::captionArea() const {
    // A null rectangle, which is also the initial value, selects the default area. For a Window
    // bevel on a 100 by 40 panel that is x 4, y 2, 92 wide and 36 high.
    if (!captionRect_.isNull()) return captionRect_;
    const int rings = BevelRings(bevel_);
    return rect().adjusted(rings + 2, rings, -rings - 2, -rings);
}

// Works on a copy, so a shorter caption gets its own alignment back. Centred, a 120 pixel line in
// a 92 pixel area would lose 14 at either end; left-aligned it loses 28 at the right. Painting and
// captionCharacterRect both ask here and so agree on the position.
int Panel::CaptionDrawFlags(const QRect& area) const {
    int flags = captionFlags_;
    // A line too long for the panel keeps its beginning in view rather than both ends cut.
    if (!(flags & Qt::TextWordWrap) && fontMetrics().horizontalAdvance(caption_) > area.width())
        flags = (flags & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
    return flags;
}

QRect Panel::captionCharacterRect(int offset) const {
    // The lines of a wrapped caption are laid out by QPainter alone; only one line is measured.
    if (offset < 0 || offset >= caption_.size() || (captionFlags_ & Qt::TextWordWrap)) return {};
    const QRect area = captionArea();
    const QFontMetrics metrics = fontMetrics();
    const QRect line = metrics.boundingRect(area, CaptionDrawFlags(area), caption_);
    // The character starts where the text before it ends: for offset 3, the width of the first
    // three characters is added to the line's left edge.
    const int left = line.left() + metrics.horizontalAdvance(caption_.left(offset));
    return {left, line.top(), metrics.horizontalAdvance(caption_.at(offset)), line.height()};
}

// Tries the characters one by one; a wrapped caption yields only empty rectangles, hence -1.
int Panel::captionOffsetAt(const QPoint& point) const {
    for (int offset = 0; offset < caption_.size(); ++offset)
        if (captionCharacterRect(offset).contains(point)) return offset;
    return -1;
}

void Panel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.color(QPalette::Window));

    const QColor light = colours.color(QPalette::Light);
    const QColor dark = colours.color(QPalette::Dark);
    const QColor shadow = colours.color(QPalette::Shadow);
    // Each DrawBevel returns the rectangle within its ring, so a second ring lies inside the
    // first. Inset is Raised with the two colours exchanged.
    QRect inner = rect();
    switch (bevel_) {
        case Bevel::Raised:
            inner = DrawBevel(painter, inner, light, dark);
            break;
        case Bevel::Inset:
            inner = DrawBevel(painter, inner, dark, light);
            break;
        case Bevel::Window:
            inner = DrawBevel(painter, inner, shadow, shadow);
            inner = DrawBevel(painter, inner, light, dark);
            break;
        case Bevel::Dialog:
            inner = DrawBevel(painter, inner, colours.color(QPalette::Midlight), shadow);
            inner = DrawBevel(painter, inner, light, dark);
            break;
    }
    if (caption_.isEmpty()) return;

    const QRect area = captionArea();
    const int flags = CaptionDrawFlags(area);
    // A panel is never disabled on its own; in a window that takes no input it keeps its colour.
    painter.setPen(colours.color(QPalette::Active, QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(area, flags, caption_);
}

void Panel::mousePressEvent(QMouseEvent* event) {
    if (movesWindow_ && event->button() == Qt::LeftButton) {
        pressed_ = true;
        dragging_ = false;
        pressGlobal_ = event->globalPosition().toPoint();
        // With the window at (200, 100) and the press at (250, 130) the offset is (50, 30); a
        // pointer at (300, 150) then puts the window at (250, 120).
        pressOffset_ = pressGlobal_ - window()->pos();
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void Panel::mouseMoveEvent(QMouseEvent* event) {
    // The button state is checked as well, so a press whose release never arrived does not drag
    // the window along.
    if (!pressed_ || !(event->buttons() & Qt::LeftButton)) return QFrame::mouseMoveEvent(event);
    const QPoint global = event->globalPosition().toPoint();
    if (!dragging_) {
        // Small movements during a click or double click leave the window in place: with a drag
        // distance of 10, a move by 4 and 5 counts as 9 and is held back.
        if ((global - pressGlobal_).manhattanLength() < QApplication::startDragDistance()) return;
        dragging_ = true;
        // Where the window system moves windows itself (it must, on Wayland), let it.
        QWindow* handle = window()->windowHandle();
        // Asked once per drag, as dragging_ is already set. If the system takes over, the flags
        // are cleared because the release may not reach this panel; if it declines, the window is
        // moved below.
        if (handle && handle->startSystemMove()) {
            pressed_ = dragging_ = false;
            return;
        }
    }
    window()->move(global - pressOffset_);
}

void Panel::mouseReleaseEvent(QMouseEvent* event) {
    if (pressed_ && event->button() == Qt::LeftButton) {
        pressed_ = dragging_ = false;
        event->accept();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

// The base class is not called for the left button, as it would treat the second click as another
// press and arm a drag. The signal does not depend on movesWindow_.
void Panel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        event->accept();
        emit doubleClicked();
        return;
    }
    QFrame::mouseDoubleClickEvent(event);
}

}  // namespace tarvex::ui
