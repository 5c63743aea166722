// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFileInfo>
#include <string>

#include "app/ModuleFolder.h"
#include "platform/ProgramLocation.h"

namespace tarvex::app {

// Hands its own address to ModuleFilePath to find the module holding this code, and turns an empty
// path into an empty QString.
QString ModuleFolder() {
    const std::string path = ModuleFilePath(reinterpret_cast<const void*>(&ModuleFolder));
    if (path.empty()) return {};
    return QFileInfo(QDir::fromNativeSeparators(QString::fromStdString(path))).absolutePath();
}

}  // namespace tarvex::app
