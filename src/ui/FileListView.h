// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListView>

namespace tarvex::ui {

// The main window's 3-D file list box SSFile1: a sunken white list whose entries' text turns
// blue while it has the focus. It reports the mouse in the codes of the window system of the
// program's design: 1 the left, 2 the right, 4 the middle button.
class FileListView : public QListView {
    Q_OBJECT
public:
    FileListView(QWidget* parent, const QString& name);

    static int ButtonCode(Qt::MouseButton button);

signals:
    // A mouse button was released over the list.
    void buttonReleased(int code);
    // An entry was double-clicked with the left button.
    void entryDoubleClicked(int row);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void SetEntryColour(const QColor& colour);
};

}  // namespace tarvex::ui
