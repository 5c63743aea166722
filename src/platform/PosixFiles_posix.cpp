// SPDX-License-Identifier: GPL-3.0-or-later
// The helpers the POSIX file operations share, and the guard of GuardFolders.
#include <linux/openat2.h>
#include <locale.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/PosixFiles.h"
#include "platform/PrintedName.h"
#include "platform/SystemReasons.h"
#include "platform/Translation.h"

namespace tarvex {
namespace posix {
namespace {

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
    if (fd >= 0 || errno != ENOSYS) return static_cast<int>(fd);
    int current = ::dup(rootFd);
    std::string_view rest = relative;
    while (current >= 0 && !rest.empty()) {
        const std::size_t slash = rest.find(kPathSeparator);
        const std::string part(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const int next =
            part == ".." ? -1 : ::openat(current, part.c_str(), kFolderFlags | O_NOFOLLOW);
        const int error = part == ".." ? EXDEV : errno;  // as openat2 refuses to leave
        ::close(current);
        current = next;
        errno = error;
    }
    return current;
}

// The rename of RenameNoReplace on a file system without links: the name is taken by an empty
// file made exclusively, then the rename replaces that file. A reservation the rename could not
// replace goes again, unless something was written into it meanwhile.
int RenameOverReserved(int fromDir, const char* from, int toDir, const char* to) {
    Fd reserved(::openat(toDir, to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    struct stat made {};
    if (!reserved.valid() || ::fstat(reserved.get(), &made) != 0) return errno;
    if (::renameat(fromDir, from, toDir, to) == 0) return 0;
    const int error = errno;
    struct stat now {};
    if (::fstat(reserved.get(), &now) == 0 && now.st_size == 0 &&
        ::fstatat(toDir, to, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_ino == made.st_ino &&
        now.st_dev == made.st_dev)
        ::unlinkat(toDir, to, 0);
    return error;
}

}  // namespace

namespace {

// A locale of the texts' language whose messages the C library has, from the user's own
// names for it ("de_AT.UTF-8") or the language's main one ("de_DE.UTF-8"); none when neither
// is installed.
locale_t MessagesOfTheTextsLanguage() {
    static const locale_t chosen = [] {
        const std::string language = TextLanguage();
        std::vector<std::string> names;
        for (const std::string& name : UserLanguages())
            if (name.starts_with(language) &&
                (name.size() == language.size() || name[language.size()] == '_' ||
                 name[language.size()] == '.'))
                names.push_back(name);
        std::string main = language;
        main.push_back('_');
        for (const char c : language) main.push_back(static_cast<char>(c - 'a' + 'A'));
        main.append(".UTF-8");
        names.push_back(std::move(main));
        for (const std::string& name : names)
            if (const locale_t found = ::newlocale(LC_MESSAGES_MASK, name.c_str(), locale_t{}))
                return found;
        return locale_t{};
    }();
    return chosen;
}

}  // namespace

std::string ErrorText(int error) {
    const std::string english = EnglishErrorText(error);
    if (TextLanguage().empty()) return english;
    if (std::optional<std::string> translated = TranslatedSystemReason(error)) return *translated;
    // A reason the catalogue lacks, in the system's words for the language where it has them;
    // otherwise English, as the line around it cannot be.
    const locale_t messages = MessagesOfTheTextsLanguage();
    return messages ? ::strerror_l(error, messages) : english;
}

std::string EnglishErrorText(int error) {
    // The C locale's messages are the system's untranslated English ones.
    static const locale_t english = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    return english ? ::strerror_l(error, english) : std::strerror(error);
}

int RenameNoReplace(int fromDir, const char* from, int toDir, const char* to) {
    const int error = ::renameat2(fromDir, from, toDir, to, RENAME_NOREPLACE) == 0 ? 0 : errno;
    if (error != EINVAL && error != ENOSYS && error != ENOTSUP) return error;
    if (::linkat(fromDir, from, toDir, to, 0) == 0) {
        ::unlinkat(fromDir, from, 0);
        return 0;
    }
    if (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP)
        return RenameOverReserved(fromDir, from, toDir, to);
    return errno;
}

int SetPermissions(int fd, mode_t mode) {
    if (::fchmod(fd, mode) == 0) return 0;
    // EPERM for a file of our own: the FAT driver of the kernel refusing bits it cannot keep.
    return errno == ENOSYS || errno == ENOTSUP || errno == EOPNOTSUPP || errno == EPERM ? 0 : errno;
}

int ReadAll(int fd, std::string* content, std::uint64_t maxBytes) {
    content->clear();
    char buffer[1 << 16];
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

std::optional<FolderIdentity> IdentityOf(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    return FolderIdentity{static_cast<std::uint64_t>(st.st_dev),
                          static_cast<std::uint64_t>(st.st_ino)};
}

FileStatus OpenFailure(const std::string& folder, int error) {
    return error == kNotTheListedFolder
               ? FileStatus::Failure(
                     folder, TrMark("the folder is no longer the one that was listed"), error)
               : FileStatus::PosixError(folder, error);
}

int OpenFolder(const std::string& folder) {
    for (const GuardedFolder& root : Guarded()) {
        if (folder == root.path) return ::dup(root.fd);
        if (folder.size() > root.path.size() && folder.starts_with(root.path) &&
            folder[root.path.size()] == kPathSeparator)
            return OpenBeneath(root.fd, folder.substr(root.path.size() + 1));
    }
    return ::open(folder.empty() ? "." : folder.c_str(), kFolderFlags);
}

}  // namespace posix

using namespace posix;

namespace {

// Why the folder at `path` (with status `st`) may not be trusted above the entry `below` (none
// for the folder itself), in one line; nothing when it may.
std::optional<std::string> Untrusted(const std::string& path, const struct stat& st,
                                     const struct stat* below) {
    const uid_t me = ::geteuid();
    if (st.st_uid != 0 && st.st_uid != me)
        return Fill(Tr("%1 belongs to user %2"), {PrintedName(path), std::to_string(st.st_uid)});
    if ((st.st_mode & 022) == 0) return std::nullopt;
    // Others may make entries in a sticky folder, but never remove or rename one of ours.
    if ((st.st_mode & S_ISVTX) != 0 && below != nullptr &&
        (below->st_uid == 0 || below->st_uid == me))
        return std::nullopt;
    return Fill(Tr("%1 can be written by its group or by anybody"), {PrintedName(path)});
}

// Opens `folder` from the root one component at a time, following no link, and judges every
// component on its handle: the folder's descriptor, or -1 and *why (left empty for a folder
// that is missing); *error is then the system's error when a folder could not be opened or
// judged for another reason than a link or its being missing, and 0 otherwise.
int OpenTrusted(const std::string& folder, std::string* why, int* error) {
    *error = 0;
    if (!folder.starts_with('/')) {
        *why = Fill(Tr("%1 is not a full path"), {PrintedName(folder)});
        return -1;
    }
    Fd current(::open("/", kFolderFlags));
    struct stat st {};
    if (!current.valid() || ::fstat(current.get(), &st) != 0) {
        *error = errno;
        why->assign(1, kPathSeparator);
        return -1;
    }
    std::string path = "/";
    std::string_view rest = folder;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string part(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const std::string next = JoinPath(path == "/" ? "" : path, part);
        if (part == "..") {
            *why = Fill(Tr("%1 goes up a folder (..)"), {PrintedName(folder)});
            return -1;
        }
        Fd opened(::openat(current.get(), part.c_str(), kFolderFlags | O_NOFOLLOW));
        struct stat below {};
        if (!opened.valid() || ::fstat(opened.get(), &below) != 0) {
            const int failure = errno;
            // Missing below a folder nobody else may write: nobody else can put it there.
            if (failure == ENOENT) return -1;
            struct stat entry {};
            const bool link =
                ::fstatat(current.get(), part.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISLNK(entry.st_mode);
            if (link) {
                *why = Fill(Tr("%1 is a symbolic link"), {PrintedName(next)});
            } else {
                *why = next;
                *error = failure;
            }
            return -1;
        }
        if (auto untrusted = Untrusted(path, st, &below)) {
            *why = *untrusted;
            return -1;
        }
        current = std::move(opened);
        st = below;
        path = next;
    }
    if (auto untrusted = Untrusted(path, st, nullptr)) {
        *why = *untrusted;
        return -1;
    }
    return current.release();
}

}  // namespace

FileStatus GuardFolders(const std::vector<std::string>& folders) {
    for (const GuardedFolder& root : Guarded()) ::close(root.fd);
    Guarded().clear();
    for (const std::string& folder : folders) {
        if (folder.empty()) continue;  // no archive folder set
        std::string why;
        int error = 0;
        const int fd = OpenTrusted(folder, &why, &error);
        if (fd < 0 && !why.empty()) {
            GuardFolders({});
            return error != 0 ? FileStatus::PosixError(why, error)
                              : FileStatus::Failure(folder, why, why, 0);
        }
        if (fd >= 0) Guarded().push_back({folder, fd});
    }
    return FileStatus::Ok();
}

}  // namespace tarvex
