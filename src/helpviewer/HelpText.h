// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tarvex {

// What the help viewer shows: the help file's text, or a message saying why it cannot.
struct HelpText {
    bool opened = false;
    QString text;
};

// Reads the whole help file as UTF-8 text. A file that is missing or unreadable, or a folder,
// yields opened == false and a message that names the path and the reason.
HelpText LoadHelpText(const QString& path);

}  // namespace tarvex
