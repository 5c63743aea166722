// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

namespace tarvex::ui {

class Panel;

// What a screen reader learns of a Panel, which paints its caption itself: the role its
// window gave it, its caption as its name (unless it has an accessible name of its own) and,
// for a label or status line, as a text that can be read but neither edited nor selected.
class AccessiblePanel : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessiblePanel(Panel* panel);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::Role role() const override;
    QString text(QAccessible::Text type) const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    const Panel* panel() const;
};

}  // namespace tarvex::ui
