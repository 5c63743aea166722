// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"

namespace tarvex::test {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // path() + the native separator + relative
    std::string operator/(std::string_view relative) const;

private:
    std::string path_;
};

// The path of a UTF-8 name for the standard library's file functions (on Windows a narrow name
// would be taken in the ANSI code page).
std::filesystem::path NativePath(const std::string& path);
// A text with each "/" replaced by the native separator: what the program writes for paths
// that a test spells with "/".
std::string NativeSeparators(std::string text);
// Writes bytes to a file, creating missing parent folders.
void WriteFile(const std::string& path, std::string_view bytes);
// The whole file, or "<missing>" when it cannot be read.
std::string ReadFile(const std::string& path);
void MakeFolder(const std::string& path);
// Sets a file's last-write time to a local date and time.
void SetLastWrite(const std::string& path, const LocalDateTime& when);
// Sorted bare names of every entry of a folder, hidden ones included.
std::vector<std::string> FolderEntries(const std::string& folder);

}  // namespace tarvex::test
