// SPDX-License-Identifier: GPL-3.0-or-later
// The helpers the POSIX file operations share, the guard of GuardFolders and the test seam.
#include "platform/PosixFiles.h"

#include <linux/openat2.h>
#include <locale.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

namespace tarvex {
namespace posix {
namespace {

FileStepHook& Hook() {
    // A function-local static, made at the first call; it holds no function until SetFileStepHook
    // sets one.
    static FileStepHook hook;
    return hook;
}

// The folders below which no link is followed (GuardFolders), each open since it was guarded.
struct GuardedFolder {
    std::string path;
    int fd;
};

std::vector<GuardedFolder>& Guarded() {
    static std::vector<GuardedFolder> guarded;
    return guarded;
}

// Opens `relative` below the folder behind rootFd without following any link on the way and
// without leaving it: openat2 where the kernel has it, one component at a time otherwise.
int OpenBeneath(int rootFd, const std::string& relative) {
    struct open_how how {};
    how.flags = kFolderFlags;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS;
    const long fd = ::syscall(SYS_openat2, rootFd, relative.c_str(), &how, sizeof how);
    // Only a kernel without openat2 leads to the walk below; any other error, such as ELOOP for a
    // link, is the answer.
    if (fd >= 0 || errno != ENOSYS) return static_cast<int>(fd);
    // A copy, because the loop closes each folder it leaves and rootFd must stay open for Guarded.
    int current = ::dup(rootFd);
    std::string_view rest = relative;
    while (current >= 0 && !rest.empty()) {
        const std::size_t slash = rest.find(kPathSeparator);
        const std::string part(rest.substr(0, slash));
        // For "a//b" the parts are "a", "" and "b"; the empty one is skipped.
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const int next =
            part == ".." ? -1 : ::openat(current, part.c_str(), kFolderFlags | O_NOFOLLOW);
        // Taken before close, which may change errno; the caller reads it when next is -1 and the
        // loop ends.
        const int error = part == ".." ? EXDEV : errno;  // as openat2 refuses to leave
        ::close(current);
        current = next;
        errno = error;
    }
    return current;
}

}  // namespace

std::string ErrorText(int error) {
    return std::strerror(error);
}

std::string EnglishErrorText(int error) {
    // The C locale's messages are the system's untranslated English ones.
    static const locale_t english = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    return english ? ::strerror_l(error, english) : std::strerror(error);
}

int AtStep(FileStep step, const std::string& path) {
    return Hook() ? Hook()(step, path) : 0;
}

int RenameNoReplace(int fromDir, const char* from, int toDir, const char* to) {
    int error = ::renameat2(fromDir, from, toDir, to, RENAME_NOREPLACE) == 0 ? 0 : errno;
    // These errors can mean that the rename or its flag is not supported here. linkat fails with
    // EEXIST when the target exists, so nothing is replaced this way either.
    if (error == EINVAL || error == ENOSYS || error == ENOTSUP) {
        error = ::linkat(fromDir, from, toDir, to, 0) == 0 ? 0 : errno;
        if (error == 0) ::unlinkat(fromDir, from, 0);
    }
    return error;
}

int ReadAll(int fd, std::string* content, std::uint64_t maxBytes) {
    content->clear();
    char buffer[1 << 16];
    // The limit is checked between reads, so the last one may overshoot: with maxBytes 100000, two
    // full reads give 131072 bytes, and the resize cuts them to 100000. An error leaves what was
    // read so far in *content.
    while (content->size() < maxBytes) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) break;
        content->append(buffer, static_cast<size_t>(got));
    }
    if (content->size() > maxBytes) content->resize(maxBytes);
    return 0;
}

// Device and inode number together identify a folder, whatever path led to it.
std::optional<FolderIdentity> IdentityOf(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    return FolderIdentity{static_cast<std::uint64_t>(st.st_dev),
                          static_cast<std::uint64_t>(st.st_ino)};
}

FileStatus OpenFailure(const std::string& folder, int error) {
    return error == kNotTheListedFolder
               ? FileStatus::Failure(folder, "the folder is no longer the one that was listed",
                                     error)
               : FileStatus::PosixError(folder, error);
}

int OpenFolder(const std::string& folder) {
    for (const GuardedFolder& root : Guarded()) {
        // The caller gets its own descriptor to close; the guarded one stays open.
        if (folder == root.path) return ::dup(root.fd);
        // The separator test keeps a sibling out: with root "/a/b", "/a/bc" has 'c' at index 4 and
        // does not match, while "/a/b/c" opens "c" below the root.
        if (folder.size() > root.path.size() && folder.starts_with(root.path) &&
            folder[root.path.size()] == kPathSeparator)
            return OpenBeneath(root.fd, folder.substr(root.path.size() + 1));
    }
    return ::open(folder.empty() ? "." : folder.c_str(), kFolderFlags);
}

}  // namespace posix

using namespace posix;

// Each call replaces the whole set, closing the old descriptors first; an empty list ends the
// guarding.
void GuardFolders(const std::vector<std::string>& folders) {
    for (const GuardedFolder& root : Guarded()) ::close(root.fd);
    Guarded().clear();
    for (const std::string& folder : folders) {
        const int fd = ::open(folder.c_str(), kFolderFlags);
        if (fd >= 0) Guarded().push_back({folder, fd});
    }
}

void SetFileStepHook(FileStepHook hook) {
    Hook() = std::move(hook);
}

}  // namespace tarvex
