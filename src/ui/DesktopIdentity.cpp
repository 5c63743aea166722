// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DesktopIdentity.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QString>

namespace tarvex::ui {

QIcon ProgramIcon() {
    QIcon icon(QString::fromLatin1(kProgramIconPath));
    const QDir sizes(QStringLiteral(":/tarvex/icons"));
    for (const QString& file : sizes.entryList(QDir::Files)) icon.addFile(sizes.filePath(file));
    return icon;
}

void NameTheApplication(const char* name) {
    const QString id = QString::fromLatin1(name);
    // WM_CLASS's class half.
    QCoreApplication::setApplicationName(id);
    // The app id on Wayland (Qt 6.4 writes nothing of it on X11).
    QGuiApplication::setDesktopFileName(id);
    // WM_CLASS's instance half: Qt's X11 plugin takes RESOURCE_NAME when it makes the first
    // window, else the name of the file the program was started as, which in a terminal
    // directory is a link that may be named otherwise. The programs started from here inherit
    // it, so tarvex-help names itself again.
    qputenv("RESOURCE_NAME", name);
    QGuiApplication::setWindowIcon(ProgramIcon());
}

}  // namespace tarvex::ui
