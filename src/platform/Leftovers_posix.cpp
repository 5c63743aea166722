// SPDX-License-Identifier: GPL-3.0-or-later
// TidyLeftovers: what a run that died left in a folder.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Leftovers.h"
#include "platform/PosixFiles.h"

namespace tarvex {

using namespace posix;

namespace {

// Whether a live run still works on the entry `name` of the folder behind dirFd: each run holds
// an flock on its temporaries and on the files it claimed, which dies with the process however
// it ends. Only a regular file is ever held so.
bool HeldByALiveRun(int dirFd, const std::string& name) {
    struct stat st {};
    if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return false;
    Fd file(::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    return file.valid() && ::flock(file.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

}  // namespace

void TidyLeftovers(const std::string& folder) {
    Fd dirFd(OpenFolder(folder));
    if (!dirFd.valid()) return;
    DIR* dir = ::fdopendir(::dup(dirFd.get()));
    if (dir == nullptr) return;
    std::vector<std::string> temporaries, claims;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.starts_with(leftovers::kClaimMarker)) {
            if (leftovers::NamedAsAClaim(name)) claims.emplace_back(name);
        } else if (leftovers::NamedAsATemporary(name)) {
            temporaries.emplace_back(name);
        }
    }
    ::closedir(dir);
    for (const std::string& name : temporaries) {
        struct stat st {};
        if (::fstatat(dirFd.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && !HeldByALiveRun(dirFd.get(), name))
            ::unlinkat(dirFd.get(), name.c_str(), 0);
    }
    for (const std::string& claim : claims) {
        struct stat st {};
        if (::fstatat(dirFd.get(), claim.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode)) {
            const std::size_t equals = claim.find('=');
            if (equals != std::string::npos && equals + 1 < claim.size() &&
                !HeldByALiveRun(dirFd.get(), claim))
                RenameNoReplace(dirFd.get(), claim.c_str(), dirFd.get(),
                                claim.substr(equals + 1).c_str());
            continue;
        }
        Fd claimFd(
            ::openat(dirFd.get(), claim.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        DIR* inside = claimFd.valid() ? ::fdopendir(::dup(claimFd.get())) : nullptr;
        if (inside == nullptr) continue;
        std::vector<std::string> names;
        while (const dirent* entry = ::readdir(inside))
            if (std::string_view(entry->d_name) != "." && std::string_view(entry->d_name) != "..")
                names.emplace_back(entry->d_name);
        ::closedir(inside);
        bool live = false;
        for (const std::string& name : names) live = live || HeldByALiveRun(claimFd.get(), name);
        if (live) continue;
        for (const std::string& name : names)
            RenameNoReplace(claimFd.get(), name.c_str(), dirFd.get(), name.c_str());
        ::unlinkat(dirFd.get(), claim.c_str(), AT_REMOVEDIR);
    }
}

}  // namespace tarvex
