// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace tarvex {

// What the help viewer shows: the help file's text, or a message saying why it cannot.
struct HelpText {
    bool opened = false;
    QString text;
};

// Reads the whole help file as UTF-8 text. A file that is missing or unreadable, or a folder,
// yields opened == false and a message that names the path and the reason.
HelpText LoadHelpText(const QString& path);

// The help file to show for `path` (tarvex.hlp, the English one) to a user of `languages`, most
// wanted first, each as "de_DE" or "de": the first translation that lies beside it, named with
// the language before the extension (tarvex.de_DE.hlp, then tarvex.de.hlp), else `path` itself.
QString TranslatedHelpFile(const QString& path, const std::vector<std::string>& languages);

}  // namespace tarvex
