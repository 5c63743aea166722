// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AccessiblePanel.h"

#include "ui/Panel.h"

namespace tarvex::ui {

AccessiblePanel::AccessiblePanel(Panel* panel) : QAccessibleWidget(panel) {}

const Panel* AccessiblePanel::panel() const {
    return static_cast<const Panel*>(widget());
}

void* AccessiblePanel::interface_cast(QAccessible::InterfaceType type) {
    // A pane only groups controls; it has nothing to be read.
    if (type == QAccessible::TextInterface && role() != QAccessible::Pane)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::Role AccessiblePanel::role() const {
    return panel()->accessibleRole();
}

QString AccessiblePanel::text(QAccessible::Text type) const {
    if (type == QAccessible::Name && panel()->accessibleName().isEmpty()) return panel()->caption();
    return QAccessibleWidget::text(type);
}

void AccessiblePanel::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

int AccessiblePanel::selectionCount() const {
    return 0;
}

// A caption cannot be selected.
void AccessiblePanel::addSelection(int, int) {}
void AccessiblePanel::removeSelection(int) {}
void AccessiblePanel::setSelection(int, int, int) {}

// Nor has it a caret.
int AccessiblePanel::cursorPosition() const {
    return 0;
}
void AccessiblePanel::setCursorPosition(int) {}

QString AccessiblePanel::text(int startOffset, int endOffset) const {
    return panel()->caption().mid(startOffset, endOffset - startOffset);
}

int AccessiblePanel::characterCount() const {
    return static_cast<int>(panel()->caption().size());
}

QRect AccessiblePanel::characterRect(int offset) const {
    const QRect local = panel()->captionCharacterRect(offset);
    if (local.isEmpty()) return {};
    return {panel()->mapToGlobal(local.topLeft()), local.size()};
}

int AccessiblePanel::offsetAtPoint(const QPoint& point) const {
    return panel()->captionOffsetAt(panel()->mapFromGlobal(point));
}

// The whole caption is always in view.
void AccessiblePanel::scrollToSubstring(int, int) {}

QString AccessiblePanel::attributes(int, int* startOffset, int* endOffset) const {
    // One run without attributes of its own covers the caption.
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

}  // namespace tarvex::ui
