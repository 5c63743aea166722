// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FileListView.h"

#include <QMouseEvent>

#include "ui/ClassicLook.h"

namespace tarvex::ui {

// Shows a list whose entries are blue while it has the focus and black otherwise, and reports the
// mouse through two signals. The focus handlers recolour the entries through SetEntryColour, which
// edits the widget's palette. Mouse handlers emit buttonReleased with a code from ButtonCode and
// entryDoubleClicked with a row.
FileListView::FileListView(QWidget* parent, const QString& name) : QListView(parent) {
    setObjectName(name);
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    setFocusPolicy(Qt::StrongFocus);
    // The list is never disabled on its own: in a window that takes no input it keeps its
    // white face and its entries' colour.
    QPalette colours = palette();
    colours.setColor(QPalette::Disabled, QPalette::Base,
                     colours.color(QPalette::Active, QPalette::Base));
    setPalette(colours);
    // Must follow setPalette: the copy above was taken earlier and would undo the entry colour.
    SetEntryColour(kBlack);
}

void FileListView::SetEntryColour(const QColor& colour) {
    QPalette colours = palette();
    // The disabled group is included, unlike in SetTextColour, so entries never turn grey.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        colours.setColor(group, QPalette::Text, colour);
    setPalette(colours);
}

int FileListView::ButtonCode(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return 1;
        case Qt::RightButton:
            return 2;
        case Qt::MiddleButton:
            return 4;
        default:
            // Zero means that mouseReleaseEvent emits nothing for this button.
            return 0;
    }
}

void FileListView::focusInEvent(QFocusEvent* event) {
    SetEntryColour(kBlue);
    QListView::focusInEvent(event);
}

void FileListView::focusOutEvent(QFocusEvent* event) {
    SetEntryColour(kBlack);
    QListView::focusOutEvent(event);
}

void FileListView::mouseReleaseEvent(QMouseEvent* event) {
    // The base class finishes its own handling before receivers hear of the release. A left
    // double-click on an entry gives buttonReleased(1), entryDoubleClicked, then buttonReleased(1)
    // again.
    QListView::mouseReleaseEvent(event);
    const int code = ButtonCode(event->button());
    if (code != 0) emit buttonReleased(code);
}

void FileListView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // Such a double-click stops here, so the base class neither emits doubleClicked nor activates
    // the entry; other double-clicks go on to it.
    if (event->button() == Qt::LeftButton && index.isValid()) {
        event->accept();
        emit entryDoubleClicked(index.row());
        return;
    }
    QListView::mouseDoubleClickEvent(event);
}

}  // namespace tarvex::ui
