// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "settings/Settings.h"

namespace tarvex {

// What happens to one listed file.
enum class ListedFileAction { Leave, Delete, Move, Convert };

// The kind a listed file is taken for: the counter its deletion adds to in a pass, and the
// status line's text after a double-click.
enum class ListedFileKind { None, DecodedPart, UndecodedPart, Archive, InfoFile };

// Who asks, and what the file's age says: a start-up pass goes by the age (and the
// conversion switch); the user's double-click acts whatever both say.
enum class ListedFileAge { Young, Old, DoubleClicked };

struct ListedFileDecision {
    ListedFileAction action = ListedFileAction::Leave;
    ListedFileKind kind = ListedFileKind::None;
    friend bool operator==(const ListedFileDecision&, const ListedFileDecision&) = default;
};

// What a pass whose kind `pattern` names does to a file of the age `age`, or what a double-click
// on a file of a list made with `pattern` does. The patterns are compared as exact text; when
// settings patterns are equal, the first rule that holds decides, in the order decoded parts,
// undecoded parts, archives, information files.
ListedFileDecision DecideListedFile(const std::string& pattern, const Settings& settings,
                                    ListedFileAge age);

// What the status line calls a list made with `pattern` after a double-click: the same rules
// read from the other end, information files first.
ListedFileKind ListedKindAfterDoubleClick(const std::string& pattern, const Settings& settings);

// Whether every old file of the pass `pattern` names is deleted and every young one left: the
// pass a deletion pool may take whole. Its deletions count as `*kind`.
bool PassOnlyDeletesOldFiles(const std::string& pattern, const Settings& settings,
                             ListedFileKind* kind);

}  // namespace tarvex
