// SPDX-License-Identifier: GPL-3.0-or-later
// POSIX implementation of the file operations. Every name is resolved relative to an open
// handle of its folder, so a folder renamed or swapped for a link mid-way is never followed.
#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace tarvex {
namespace {

std::string ErrorText(int error) {
    return std::strerror(error);
}

// Closes a descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

int OpenFolder(const std::string& folder) {
    return ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Opens a regular file for reading without blocking on a pipe or following a link to a
// non-regular file; -1 with errno set otherwise.
int OpenRegularForReading(int dirFd, const char* name) {
    Fd fd(::openat(dirFd, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) return -1;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    const int flags = ::fcntl(fd.get(), F_GETFL);
    ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    return fd.release();
}

// A hidden temporary file beside `base` in the folder behind dirFd. The name keeps as much
// of `base` as a folder entry has room for, so that a file of the longest name still gets one.
int CreateTemporaryIn(int dirFd, const std::string& base, std::string* tempName) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string suffix =
            ".tarvex-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        *tempName = "." + base.substr(0, NAME_MAX - 1 - suffix.size()) + suffix;
        const int fd = ::openat(dirFd, tempName->c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Whether a rename may put a new file over the entry `name` of the folder behind dirFd: the
// entry is missing, or a regular file that this process may write (a rename alone would
// replace even a write-protected file). *existing is filled when the entry is there.
Outcome CheckReplaceable(int dirFd, const std::string& name, std::optional<struct stat>* existing) {
    struct stat st {};
    if (::fstatat(dirFd, name.c_str(), &st, 0) != 0) return Outcome::Success();
    *existing = st;
    if (!S_ISREG(st.st_mode)) return Outcome::Failure("not a regular file");
    Fd probe(::openat(dirFd, name.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    if (!probe.valid()) return Outcome::Failure(ErrorText(errno));
    return Outcome::Success();
}

std::optional<FolderIdentity> IdentityOf(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    return FolderIdentity{static_cast<std::uint64_t>(st.st_dev),
                          static_cast<std::uint64_t>(st.st_ino)};
}

// What a folder handle says when its path no longer names the folder that was listed.
constexpr int kNotTheListedFolder = ESTALE;

std::string OpenFailureText(int error) {
    return error == kNotTheListedFolder ? "the folder is no longer the one that was listed"
                                        : ErrorText(error);
}

// The local calendar date of the last write of `name`, resolved in the folder behind dirFd.
std::optional<CalendarDate> LastWriteDateAt(int dirFd, const char* name) {
    struct stat st {};
    if (::fstatat(dirFd, name, &st, 0) != 0) return std::nullopt;
    std::tm local{};
    const std::time_t when = st.st_mtime;
    if (::localtime_r(&when, &local) == nullptr) return std::nullopt;
    return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::pair<std::string, std::string> SplitPath(const std::string& path) {
    const auto slash = path.find_last_of(kPathSeparator);
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? std::string(1, kPathSeparator) : path.substr(0, slash),
            path.substr(slash + 1)};
}

}  // namespace

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder).push_back(kPathSeparator);
    path.append(name);
    return path;
}

bool FolderExists(const std::string& folder) {
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

void ForEachRegularFile(const std::string& folder,
                        const std::function<void(std::string_view name)>& visit,
                        std::optional<FolderIdentity>* listed) {
    if (listed) listed->reset();
    Fd dirFd(OpenFolder(folder));
    if (!dirFd.valid()) return;
    if (listed) *listed = IdentityOf(dirFd.get());
    DIR* dir = ::fdopendir(dirFd.get());
    if (dir == nullptr) return;
    const int fd = dirFd.release();  // now owned by dir
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') continue;  // hidden, and "." and ".."
        bool regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat st {};
            regular = ::fstatat(fd, entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
        }
        if (regular) visit(entry->d_name);
    }
    ::closedir(dir);
}

std::vector<std::string> ListRegularFiles(const std::string& folder,
                                          std::optional<FolderIdentity>* listed) {
    std::vector<std::string> names;
    ForEachRegularFile(
        folder, [&names](std::string_view name) { names.emplace_back(name); }, listed);
    return names;
}

std::optional<CalendarDate> LastWriteDate(const std::string& path) {
    return LastWriteDateAt(AT_FDCWD, path.c_str());
}

std::optional<std::uint64_t> FileSize(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

bool ChangeDirectory(const std::string& folder) {
    return ::chdir(folder.c_str()) == 0;
}

Outcome DeleteFileIn(const std::string& folder, const std::string& name,
                     const std::optional<FolderIdentity>& listed) {
    return FolderHandle(folder, listed).Delete(name);
}

FolderHandle::FolderHandle(const std::string& folder, const std::optional<FolderIdentity>& listed)
    : fd_(OpenFolder(folder)), openError_(fd_ < 0 ? errno : 0) {
    // A path that names another folder now than when it was listed: a deletion there would
    // hit files that nobody listed.
    if (fd_ >= 0 && listed && IdentityOf(fd_) != listed) {
        ::close(fd_);
        fd_ = -1;
        openError_ = kNotTheListedFolder;
    }
}

FolderHandle::~FolderHandle() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<CalendarDate> FolderHandle::LastWriteDate(const std::string& name) const {
    if (fd_ < 0) return std::nullopt;
    return LastWriteDateAt(fd_, name.c_str());
}

Outcome FolderHandle::Delete(const std::string& name) const {
    if (fd_ < 0) return Outcome::Failure(OpenFailureText(openError_));
    if (::unlinkat(fd_, name.c_str(), 0) != 0) return Outcome::Failure(ErrorText(errno));
    return Outcome::Success();
}

Outcome MoveFileTo(const std::string& folder, const std::string& name,
                   const std::string& targetFolder) {
    Fd sourceDir(OpenFolder(folder));
    if (!sourceDir.valid()) return Outcome::Failure(ErrorText(errno));
    Fd source(OpenRegularForReading(sourceDir.get(), name.c_str()));
    if (!source.valid()) return Outcome::Failure(ErrorText(errno));
    struct stat sourceStat {};
    if (::fstat(source.get(), &sourceStat) != 0) return Outcome::Failure(ErrorText(errno));

    Fd targetDir(OpenFolder(targetFolder));
    if (!targetDir.valid()) return Outcome::Failure(ErrorText(errno));
    std::optional<struct stat> oldTarget;
    if (Outcome replaceable = CheckReplaceable(targetDir.get(), name, &oldTarget); !replaceable)
        return replaceable;
    // Moving a file onto itself would rename the copy over it and then remove the only file.
    if (oldTarget && oldTarget->st_dev == sourceStat.st_dev &&
        oldTarget->st_ino == sourceStat.st_ino)
        return Outcome::Failure("source and target are the same file");
    std::string tempName;
    Fd temp(CreateTemporaryIn(targetDir.get(), name, &tempName));
    if (!temp.valid()) return Outcome::Failure(ErrorText(errno));

    auto fail = [&](int error) {
        ::unlinkat(targetDir.get(), tempName.c_str(), 0);
        return Outcome::Failure(ErrorText(error));
    };
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(source.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail(errno);
        if (got == 0) break;
        if (!WriteAll(temp.get(), std::string_view(buffer, static_cast<size_t>(got))))
            return fail(errno);
    }
    const struct timespec times[2] = {sourceStat.st_atim, sourceStat.st_mtim};
    ::futimens(temp.get(), times);
    ::fchmod(temp.get(), (sourceStat.st_mode & 07777) & ~CurrentUmask());
    if (::fsync(temp.get()) != 0) return fail(errno);
    if (::close(temp.release()) != 0) return fail(errno);
    if (::renameat(targetDir.get(), tempName.c_str(), targetDir.get(), name.c_str()) != 0)
        return fail(errno);
    ::fsync(targetDir.get());
    if (::unlinkat(sourceDir.get(), name.c_str(), 0) != 0)
        return Outcome::Failure("copied, but the original could not be removed: " +
                                ErrorText(errno));
    return Outcome::Success();
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::uint64_t maxBytes) {
    Fd fd(OpenRegularForReading(AT_FDCWD, path.c_str()));
    if (!fd.valid()) return std::nullopt;
    std::string content;
    char buffer[1 << 16];
    while (content.size() < maxBytes) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        content.append(buffer, static_cast<size_t>(got));
    }
    if (content.size() > maxBytes) content.resize(maxBytes);
    return content;
}

Outcome ReplaceFileAtomically(const std::string& path, std::string_view content) {
    const auto [folder, name] = SplitPath(path);
    Fd dirFd(OpenFolder(folder));
    if (!dirFd.valid()) return Outcome::Failure(ErrorText(errno));

    std::optional<struct stat> old;
    if (Outcome replaceable = CheckReplaceable(dirFd.get(), name, &old); !replaceable)
        return replaceable;
    const mode_t mode = old ? old->st_mode & 07777 : 0666 & ~CurrentUmask();
    std::string tempName;
    Fd temp(CreateTemporaryIn(dirFd.get(), name, &tempName));
    if (!temp.valid()) return Outcome::Failure(ErrorText(errno));
    auto fail = [&](int error) {
        ::unlinkat(dirFd.get(), tempName.c_str(), 0);
        return Outcome::Failure(ErrorText(error));
    };
    if (!WriteAll(temp.get(), content)) return fail(errno);
    if (::fchmod(temp.get(), mode) != 0) return fail(errno);
    if (::fsync(temp.get()) != 0) return fail(errno);
    if (::close(temp.release()) != 0) return fail(errno);
    if (::renameat(dirFd.get(), tempName.c_str(), dirFd.get(), name.c_str()) != 0)
        return fail(errno);
    ::fsync(dirFd.get());
    return Outcome::Success();
}

NewFile::NewFile(std::string path) {
    const auto [folder, name] = SplitPath(path);
    dirFd_ = OpenFolder(folder);
    if (dirFd_ < 0) {
        reason_ = ErrorText(errno);
        return;
    }
    struct stat st {};
    if (::fstatat(dirFd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        status_ = Status::AlreadyExists;
        reason_ = ErrorText(EEXIST);
        return;
    }
    fd_ = CreateTemporaryIn(dirFd_, name, &tempName_);
    if (fd_ < 0 || ::fchmod(fd_, 0666 & ~CurrentUmask()) != 0) {
        reason_ = ErrorText(errno);
        if (fd_ >= 0) Discard();
        return;
    }
    name_ = name;
    status_ = Status::Created;
}

NewFile::~NewFile() {
    if (fd_ >= 0) Discard();
    if (dirFd_ >= 0) ::close(dirFd_);
}

bool NewFile::Write(std::string_view bytes) {
    if (fd_ < 0 || failed_) return false;
    if (!WriteAll(fd_, bytes)) {
        failed_ = true;
        reason_ = ErrorText(errno);
    }
    return !failed_;
}

bool NewFile::Commit() {
    if (fd_ < 0) return false;
    if (!failed_ && ::fsync(fd_) != 0) {
        failed_ = true;
        reason_ = ErrorText(errno);
    }
    if (failed_) {
        Discard();
        return false;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        reason_ = ErrorText(errno);
        ::unlinkat(dirFd_, tempName_.c_str(), 0);
        return false;
    }
    // The name is given only now, and never over a file that took it meanwhile: a rename that
    // replaces nothing, or, where the file system has none, a second link and the first removed.
    int error = ::renameat2(dirFd_, tempName_.c_str(), dirFd_, name_.c_str(), RENAME_NOREPLACE) == 0
                    ? 0
                    : errno;
    if (error == EINVAL || error == ENOSYS || error == ENOTSUP) {
        error = ::linkat(dirFd_, tempName_.c_str(), dirFd_, name_.c_str(), 0) == 0 ? 0 : errno;
        ::unlinkat(dirFd_, tempName_.c_str(), 0);
    } else if (error != 0) {
        ::unlinkat(dirFd_, tempName_.c_str(), 0);
    }
    if (error != 0) {
        reason_ = ErrorText(error);
        if (error == EEXIST) status_ = Status::AlreadyExists;
        return false;
    }
    ::fsync(dirFd_);
    return true;
}

void NewFile::Discard() {
    ::close(fd_);
    fd_ = -1;
    ::unlinkat(dirFd_, tempName_.c_str(), 0);
}

}  // namespace tarvex
