// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/Signal.h"
#include "platform/FileSystem.h"

namespace tarvex {

// The main window's file list SSFile1: the visible regular files of one folder whose names
// match a ";"-separated wildcard pattern (see WildcardSet), in name order without regard to
// letter case. Changing the folder or the pattern re-reads the folder at once; a re-read
// leaves no entry selected. An empty or missing folder lists nothing.
class FileList {
public:
    // Fired after every re-read (which also clears the selection) ...
    Signal contentsChanged;
    // ... and whenever the selected index changes, by Select or by a re-read.
    Signal selectionChanged;

    const std::string& Folder() const { return folder_; }
    const std::string& Pattern() const { return pattern_; }
    int Count() const { return static_cast<int>(entries_.size()); }
    // The bare name of entry `index`; the empty text for an index outside the list.
    const std::string& Entry(int index) const;
    const std::vector<std::string>& Entries() const { return entries_; }
    // The folder the last re-read listed, so that an action on an entry can tell when the
    // folder's path has come to name another folder since; nothing when none was read.
    const std::optional<FolderIdentity>& ListedFolder() const { return listedFolder_; }

    // -1 when no entry is selected.
    int SelectedIndex() const { return selected_; }
    // The selected entry's bare name; empty when none is selected.
    std::string SelectedName() const;
    // Selects entry `index`; an index outside the list selects none.
    void Select(int index);
    // The same without telling the views; true when the selection changed. A walk that selects
    // entry after entry, letting no window message through in between, tells them by
    // selectionChanged.Notify() only before messages are next processed.
    bool SelectQuietly(int index);

    void SetFolder(std::string folder);
    void SetPattern(std::string pattern);
    // Sets folder and pattern together with a single re-read.
    void Show(std::string folder, std::string pattern);
    void Refresh();

private:
    std::string folder_;
    std::string pattern_ = "*.*";
    std::vector<std::string> entries_;
    std::optional<FolderIdentity> listedFolder_;
    int selected_ = -1;
};

// The list's order: bytes compared with ASCII letters folded to lower case; names that
// differ only in case are ordered by their bytes.
bool NameOrderLess(const std::string& a, const std::string& b);

}  // namespace tarvex
