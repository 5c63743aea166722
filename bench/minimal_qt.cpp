// SPDX-License-Identifier: GPL-3.0-or-later
// The least a Qt Widgets program costs to start and end: the application, one hidden
// top-level window, one pass over the pending events, and the end. TARVEX's start-up with
// nothing to do is measured against this.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal"));
    QCoreApplication::processEvents();
    return 0;
}
