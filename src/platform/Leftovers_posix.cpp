// SPDX-License-Identifier: GPL-3.0-or-later
// TidyLeftovers: what a run that died left in a folder.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Leftovers.h"
#include "platform/PosixFiles.h"
#include "platform/SystemFiles.h"

namespace tarvex {

using namespace posix;

namespace {

// Whether a live run may still work on the entry `name` of the folder behind dirFd: each run
// holds an flock on its temporaries and on the files it claimed, which dies with the process
// however it ends. Only a regular file is ever held so. One that cannot be opened to test its
// lock (another user's, in a folder both may write) may be held: it is not ours to tidy.
bool HeldByALiveRun(int dirFd, const std::string& name) {
    struct stat st {};
    if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return false;
    Fd file(::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.valid()) return errno != ENOENT;
    return ::flock(file.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

// Calls `visit` with each bare name in the folder behind dirFd, "." and ".." left out; false
// when the folder cannot be read.
bool ForEachName(int dirFd, const std::function<void(std::string_view name)>& visit) {
    Fd own(::dup(dirFd));
    DIR* dir = own.valid() ? ::fdopendir(own.get()) : nullptr;
    if (dir == nullptr) return false;
    own.release();  // now owned by dir
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") visit(name);
    }
    ::closedir(dir);
    return true;
}

// The tidying of one folder, open behind dirFd, and what could not be tidied there.
class Tidying {
public:
    Tidying(int dirFd, const std::string& folder) : dirFd_(dirFd), folder_(folder) {}

    // Removes a dead run's temporary.
    void RemoveTemporary(const std::string& name) {
        struct stat st {};
        if (::fstatat(dirFd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode) || HeldByALiveRun(dirFd_, name))
            return;
        if (::unlinkat(dirFd_, name.c_str(), 0) != 0) Failed(JoinPath(folder_, name), errno);
    }

    // A claim beside its file, ".tarvex-claim-PID-N=NAME", goes back under NAME.
    void PutBackClaimBeside(const std::string& claim) {
        const std::size_t equals = claim.find('=');
        if (equals == std::string::npos || equals + 1 == claim.size() ||
            HeldByALiveRun(dirFd_, claim))
            return;
        PutBack(dirFd_, claim, claim.substr(equals + 1), JoinPath(folder_, claim));
    }

    // What a claim folder holds goes back under its names once no live run holds any of it;
    // then the folder goes.
    void PutBackClaimFolder(const std::string& claim) {
        Fd claimFd(
            ::openat(dirFd_, claim.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        std::vector<std::string> names;
        const auto collect = [&names](std::string_view name) { names.emplace_back(name); };
        if (!claimFd.valid() || !ForEachName(claimFd.get(), collect)) return;
        for (const std::string& name : names)
            if (HeldByALiveRun(claimFd.get(), name)) return;
        const std::string claimPath = JoinPath(folder_, claim);
        bool emptied = true;
        for (const std::string& name : names)
            emptied = PutBack(claimFd.get(), name, name, JoinPath(claimPath, name)) && emptied;
        if (::unlinkat(dirFd_, claim.c_str(), AT_REMOVEDIR) != 0 && emptied)
            Failed(claimPath, errno);
    }

    std::vector<FileStatus> failures;

private:
    // Renames `claimed` of the folder behind fromDir to `name` of this folder, never over a
    // file put there since: that claim waits for a later run, which is no failure. True when
    // it is no longer in its claim.
    bool PutBack(int fromDir, const std::string& claimed, const std::string& name,
                 const std::string& path) {
        const int error = RenameNoReplace(fromDir, claimed.c_str(), dirFd_, name.c_str());
        if (error != 0 && error != EEXIST) Failed(path, error);
        return error == 0 || error == ENOENT;
    }

    // A leftover that could not be tidied, unless it went meanwhile.
    void Failed(const std::string& path, int error) {
        if (error != ENOENT) failures.push_back(FileStatus::PosixError(path, error));
    }

    int dirFd_;
    const std::string& folder_;
};

}  // namespace

std::vector<FileStatus> TidyLeftovers(const std::string& folder) {
    Fd dirFd(OpenFolder(folder));
    if (!dirFd.valid()) return {};
    std::vector<std::string> temporaries, claims;
    const bool listed = ForEachName(dirFd.get(), [&](std::string_view name) {
        if (name.starts_with(leftovers::kClaimMarker)) {
            if (leftovers::NamedAsAClaim(name)) claims.emplace_back(name);
        } else if (leftovers::NamedAsATemporary(name)) {
            temporaries.emplace_back(name);
        }
    });
    if (!listed) return {};
    Tidying tidying(dirFd.get(), folder);
    for (const std::string& name : temporaries) tidying.RemoveTemporary(name);
    for (const std::string& claim : claims) {
        struct stat st {};
        if (::fstatat(dirFd.get(), claim.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode))
            tidying.PutBackClaimBeside(claim);
        else
            tidying.PutBackClaimFolder(claim);
    }
    return std::move(tidying.failures);
}

}  // namespace tarvex
