// SPDX-License-Identifier: GPL-3.0-or-later
// What lies in a folder, through the standard library: Windows has no lstat.
#include <filesystem>

#include "support/Snapshot.h"
#include "support/TempDir.h"

namespace tarvex::test {

namespace fs = std::filesystem;

std::string Describe(const std::string& path) {
    std::error_code error;
    switch (fs::symlink_status(NativePath(path), error).type()) {
        case fs::file_type::not_found:
        case fs::file_type::none:
            return "<missing>";
        case fs::file_type::regular:
            return ReadFile(path);
        case fs::file_type::directory:
            return "<folder>";
        case fs::file_type::fifo:
            return "<fifo>";
        case fs::file_type::symlink:
            return "<link to " + fs::read_symlink(NativePath(path), error).string() + ">";
        default:
            return "<other>";
    }
}

std::map<std::string, std::string> DescribeTree(const std::string& folder) {
    std::map<std::string, std::string> tree;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(NativePath(folder))) {
        const fs::file_status status = entry.symlink_status(error);
        const auto permissions = static_cast<unsigned>(status.permissions() & fs::perms::mask);
        // The last write, in the system's 100 ns steps (a link's own time is not asked: its
        // target's would be read).
        const auto written = status.type() == fs::file_type::symlink
                                 ? fs::file_time_type{}
                                 : fs::last_write_time(entry.path(), error);
        const std::u8string relative = fs::relative(entry.path(), NativePath(folder)).u8string();
        tree[std::string(relative.begin(), relative.end())] =
            Describe(entry.path().string()) + " mode " + std::to_string(permissions) + " written " +
            std::to_string(written.time_since_epoch().count());
    }
    return tree;
}

}  // namespace tarvex::test
