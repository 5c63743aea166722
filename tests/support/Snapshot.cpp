// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Snapshot.h"

#include <sys/stat.h>
#include <unistd.h>

#include "support/TempDir.h"

namespace tarvex::test {

// Turns what lies at a path into one string to compare, asking lstat for the type first so that
// ReadFile is reached for regular files alone.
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
            // readlink adds no closing zero, so its result sets the length; a failure (-1) gives
            // an empty target.
            const ssize_t size = ::readlink(path.c_str(), target, sizeof target);
            return "<link to " + std::string(target, size > 0 ? static_cast<size_t>(size) : 0) +
                   ">";
        }
        default:
            return "<other>";
    }
}

}  // namespace tarvex::test
