// SPDX-License-Identifier: GPL-3.0-or-later
// The least a program on Qt Core costs to start and end: the application and the end. A hidden
// run of TARVEX with nothing to do is measured against this.
#include <QCoreApplication>

int main(int argc, char** argv) {
    const QCoreApplication app(argc, argv);
    return 0;
}
