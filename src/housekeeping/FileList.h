// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Signal.h"
#include "platform/FileSystem.h"

namespace tarvex {

// The main window's file list SSFile1: the visible regular files of one folder whose names
// match a ";"-separated wildcard pattern (see WildcardSet), in name order without regard to
// letter case. Changing the folder or the pattern re-reads the folder at once; a re-read
// leaves no entry selected. An empty or missing folder lists nothing (see ReadStatus).
class FileList {
public:
    // Lists through `files`.
    explicit FileList(const FileSystem& files = SystemFiles()) : files_(&files) {}

    // Fired after every re-read (which also clears the selection) ...
    Signal contentsChanged;
    // ... and whenever the selected index changes, by Select or by a re-read.
    Signal selectionChanged;

    const std::string& Folder() const { return folder_; }
    const std::string& Pattern() const { return pattern_; }
    int Count() const { return static_cast<int>(entries_.size()); }
    // The bare name of entry `index`; the empty text for an index outside the list.
    std::string Entry(int index) const { return std::string(Name(index)); }
    // The same, without a copy; valid until the next re-read.
    std::string_view Name(int index) const;
    // Every entry's name, in order.
    std::vector<std::string> Entries() const;
    // The folder the last re-read listed, so that an action on an entry can tell when the
    // folder's path has come to name another folder since; nothing when none was read.
    const std::optional<FolderIdentity>& ListedFolder() const { return listedFolder_; }
    // Whether the last re-read could read its folder: a failure (the list then empty, or
    // holding what was read before the failure) when the folder is there but could not be
    // opened or read; a missing folder is no failure.
    const FileStatus& ReadStatus() const { return readStatus_; }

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
    // An entry: where its name lies in names_, and a key of its first bytes to sort by.
    struct Listed {
        std::uint64_t head;   // bytes 0 to 7, folded as NameOrderLess compares them
        std::uint64_t rest;   // bytes 8 to 15
        std::uint64_t place;  // offset in names_ << 16 | length (a name has at most 65535 bytes)
    };
    void Add(std::string_view name);
    void SortByName();
    std::string_view NameOf(const Listed& entry) const;

    const FileSystem* files_;
    std::string folder_;
    std::string pattern_ = "*.*";
    // All names back to back, one block for a folder of a million files rather than one
    // string each.
    std::string names_;
    std::vector<Listed> entries_;
    std::optional<FolderIdentity> listedFolder_;
    FileStatus readStatus_;
    int selected_ = -1;
};

// The list's order: bytes compared with ASCII letters folded to lower case; names that
// differ only in case are ordered by their bytes.
bool NameOrderLess(std::string_view a, std::string_view b);

}  // namespace tarvex
