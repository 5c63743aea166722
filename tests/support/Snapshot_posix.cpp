// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/Snapshot.h"
#include "support/TempDir.h"

namespace tarvex::test {

// Describes single paths and whole trees as text that can be compared. Describe picks its answer
// by the type lstat reports, and DescribeTree walks a folder, calls Describe for each entry and
// appends the mode and the time of the last write.
std::string Describe(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return "<missing>";
    switch (st.st_mode & S_IFMT) {
        case S_IFREG:
            return ReadFile(path);
        case S_IFDIR:
            return "<folder>";
        case S_IFIFO:
            return "<fifo>";
        case S_IFLNK: {
            char target[4096];
            // The returned size bounds the string, as readlink writes no closing zero.
            const ssize_t size = ::readlink(path.c_str(), target, sizeof target);
            return "<link to " + std::string(target, size > 0 ? static_cast<size_t>(size) : 0) +
                   ">";
        }
        default:
            return "<other>";
    }
}

std::map<std::string, std::string> DescribeTree(const std::string& folder) {
    std::map<std::string, std::string> tree;
    namespace fs = std::filesystem;
    // The walk does not descend into linked folders.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string path = entry.path().string();
        struct stat st {};
        ::lstat(path.c_str(), &st);
        // The mask drops the file type and keeps the permission bits, printed in decimal: 0644
        // reads "mode 420".
        tree[fs::relative(entry.path(), folder).string()] =
            Describe(path) + " mode " + std::to_string(st.st_mode & 07777) + " written " +
            std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
    }
    return tree;
}

}  // namespace tarvex::test
