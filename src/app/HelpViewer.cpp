// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HelpViewer.h"

#include <QCoreApplication>
#include <QDir>

#include "platform/FileSystem.h"
#include "platform/ProgramLocation.h"

namespace tarvex::app {

std::string HelpViewer() {
    // Qt gives the folder with "/" on every system.
    const QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    return JoinPath(folder.toStdString(), kHelpViewerName);
}

}  // namespace tarvex::app
