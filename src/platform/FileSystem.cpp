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
#include <utility>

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
        std::string name(1, '.');
        name.append(base, 0, NAME_MAX - 1 - suffix.size()).append(suffix);
        tempName->swap(name);
        const int fd = ::openat(dirFd, tempName->c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Whether a rename may put a new file over the entry `name` of the folder behind dirFd: the
// entry is missing, or a regular file that this process may write (a rename alone would
// replace even a write-protected file). *existing is filled when the entry is there; `path`
// names the entry in a failure.
FileStatus CheckReplaceable(int dirFd, const std::string& name, const std::string& path,
                            std::optional<struct stat>* existing) {
    struct stat st {};
    if (::fstatat(dirFd, name.c_str(), &st, 0) != 0) return FileStatus::Ok();
    *existing = st;
    if (!S_ISREG(st.st_mode)) return FileStatus::Failure(path, "not a regular file");
    Fd probe(::openat(dirFd, name.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    if (!probe.valid()) return FileStatus::PosixError(path, errno);
    return FileStatus::Ok();
}

std::optional<FolderIdentity> IdentityOf(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    return FolderIdentity{static_cast<std::uint64_t>(st.st_dev),
                          static_cast<std::uint64_t>(st.st_ino)};
}

// What a folder handle says when its path no longer names the folder that was listed.
constexpr int kNotTheListedFolder = ESTALE;

FileStatus OpenFailure(const std::string& folder, int error) {
    return error == kNotTheListedFolder
               ? FileStatus::Failure(folder, "the folder is no longer the one that was listed",
                                     error)
               : FileStatus::PosixError(folder, error);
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

FileStatus FileStatus::PosixError(std::string path, int error) {
    return Failure(std::move(path), ErrorText(error), error);
}

FileStatus FileStatus::Failure(std::string path, std::string reason, int error) {
    FileStatus status;
    status.ok_ = false;
    status.error_ = error;
    status.path_ = std::move(path);
    status.reason_ = std::move(reason);
    return status;
}

std::string FileStatus::ToString() const {
    return ok_ ? "OK" : path_ + ": " + reason_;
}

// A hidden temporary file beside the entry `name` of the folder behind dirFd (not owned), which
// gets that name on Commit only once it is whole and on the disk, and is removed again when it
// never gets there. Failures name `path`, the file's final path.
class TemporaryFile {
public:
    enum class Naming { Replace, NeverReplace };

    TemporaryFile(int dirFd, std::string name, std::string path)
        : dirFd_(dirFd), name_(std::move(name)), path_(std::move(path)) {
        fd_ = CreateTemporaryIn(dirFd_, name_, &tempName_);
        if (fd_ < 0) status_ = FileStatus::PosixError(path_, errno);
    }
    ~TemporaryFile() { Discard(); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return fd_; }
    const FileStatus& status() const { return status_; }

    // Records the first failure of any step on the file; later ones keep it.
    const FileStatus& Fail(int error) {
        if (status_) status_ = FileStatus::PosixError(path_, error);
        return status_;
    }

    const FileStatus& Write(std::string_view bytes) {
        if (status_ && !WriteAll(fd_, bytes)) Fail(errno);
        return status_;
    }

    // The tail every written file shares: flush, close, rename, flush the folder.
    FileStatus Commit(Naming naming) {
        if (status_ && ::fsync(fd_) != 0) Fail(errno);
        if (status_ && ::close(std::exchange(fd_, -1)) != 0) Fail(errno);
        if (!status_) {
            Discard();
            return status_;
        }
        if (const int error = Rename(naming); error != 0) {
            Discard();
            return Fail(error);
        }
        tempName_.clear();
        ::fsync(dirFd_);
        return status_;
    }

private:
    // 0, or the errno of a rename that did not happen.
    int Rename(Naming naming) const {
        const char* from = tempName_.c_str();
        if (naming == Naming::Replace)
            return ::renameat(dirFd_, from, dirFd_, name_.c_str()) == 0 ? 0 : errno;
        // Never over a file that took the name meanwhile: a rename that replaces nothing, or,
        // where the file system has none, a second link (the temporary goes in Discard).
        int error =
            ::renameat2(dirFd_, from, dirFd_, name_.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
        if (error == EINVAL || error == ENOSYS || error == ENOTSUP) {
            error = ::linkat(dirFd_, from, dirFd_, name_.c_str(), 0) == 0 ? 0 : errno;
            ::unlinkat(dirFd_, from, 0);
        }
        return error;
    }

    void Discard() {
        if (fd_ >= 0) ::close(std::exchange(fd_, -1));
        if (!tempName_.empty()) ::unlinkat(dirFd_, tempName_.c_str(), 0);
        tempName_.clear();
    }

    int dirFd_;
    std::string name_;
    std::string path_;
    std::string tempName_;
    int fd_ = -1;
    FileStatus status_;
};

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

std::vector<std::string> ListRegularFiles(const std::string& folder,
                                          std::optional<FolderIdentity>* listed) {
    std::vector<std::string> names;
    if (listed) listed->reset();
    Fd dirFd(OpenFolder(folder));
    if (!dirFd.valid()) return names;
    if (listed) *listed = IdentityOf(dirFd.get());
    DIR* dir = ::fdopendir(dirFd.get());
    if (dir == nullptr) return names;
    const int fd = dirFd.release();  // now owned by dir
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') continue;  // hidden, and "." and ".."
        bool regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat st {};
            regular = ::fstatat(fd, entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
        }
        if (regular) names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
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

FileStatus DeleteFileIn(const std::string& folder, const std::string& name,
                        const std::optional<FolderIdentity>& listed) {
    return FolderHandle(folder, listed).Delete(name);
}

FolderHandle::FolderHandle(const std::string& folder, const std::optional<FolderIdentity>& listed)
    : folder_(folder), fd_(OpenFolder(folder)), openError_(fd_ < 0 ? errno : 0) {
    // A path that names another folder now than when it was listed: a deletion there would
    // hit files that nobody listed.
    if (fd_ >= 0 && listed && IdentityOf(static_cast<int>(fd_)) != listed) {
        ::close(static_cast<int>(fd_));
        fd_ = -1;
        openError_ = kNotTheListedFolder;
    }
}

FolderHandle::~FolderHandle() {
    if (fd_ >= 0) ::close(static_cast<int>(fd_));
}

std::optional<CalendarDate> FolderHandle::LastWriteDate(const std::string& name) const {
    if (fd_ < 0) return std::nullopt;
    return LastWriteDateAt(static_cast<int>(fd_), name.c_str());
}

FileStatus FolderHandle::Delete(const std::string& name) const {
    if (fd_ < 0) return OpenFailure(folder_, openError_);
    if (::unlinkat(static_cast<int>(fd_), name.c_str(), 0) != 0)
        return FileStatus::PosixError(JoinPath(folder_, name), errno);
    return FileStatus::Ok();
}

FileStatus MoveFileTo(const std::string& folder, const std::string& name,
                      const std::string& targetFolder) {
    const std::string sourcePath = JoinPath(folder, name);
    const std::string targetPath = JoinPath(targetFolder, name);
    Fd sourceDir(OpenFolder(folder));
    if (!sourceDir.valid()) return FileStatus::PosixError(folder, errno);
    Fd source(OpenRegularForReading(sourceDir.get(), name.c_str()));
    if (!source.valid()) return FileStatus::PosixError(sourcePath, errno);
    struct stat sourceStat {};
    if (::fstat(source.get(), &sourceStat) != 0) return FileStatus::PosixError(sourcePath, errno);

    Fd targetDir(OpenFolder(targetFolder));
    if (!targetDir.valid()) return FileStatus::PosixError(targetFolder, errno);
    std::optional<struct stat> oldTarget;
    if (FileStatus replaceable = CheckReplaceable(targetDir.get(), name, targetPath, &oldTarget);
        !replaceable)
        return replaceable;
    // Moving a file onto itself would rename the copy over it and then remove the only file.
    if (oldTarget && oldTarget->st_dev == sourceStat.st_dev &&
        oldTarget->st_ino == sourceStat.st_ino)
        return FileStatus::Failure(targetPath, "source and target are the same file");
    TemporaryFile temp(targetDir.get(), name, targetPath);
    if (!temp.status()) return temp.status();

    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(source.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return FileStatus::PosixError(sourcePath, errno);
        if (got == 0) break;
        if (!temp.Write(std::string_view(buffer, static_cast<size_t>(got)))) return temp.status();
    }
    const struct timespec times[2] = {sourceStat.st_atim, sourceStat.st_mtim};
    ::futimens(temp.fd(), times);
    ::fchmod(temp.fd(), (sourceStat.st_mode & 07777) & ~CurrentUmask());
    if (FileStatus committed = temp.Commit(TemporaryFile::Naming::Replace); !committed)
        return committed;
    if (::unlinkat(sourceDir.get(), name.c_str(), 0) != 0) {
        const int error = errno;
        return FileStatus::Failure(
            sourcePath, "copied, but the original could not be removed: " + ErrorText(error),
            error);
    }
    return FileStatus::Ok();
}

FileStatus ReadRegularFile(const std::string& path, std::string* content, std::uint64_t maxBytes) {
    content->clear();
    Fd fd(OpenRegularForReading(AT_FDCWD, path.c_str()));
    if (!fd.valid()) return FileStatus::PosixError(path, errno);
    char buffer[1 << 16];
    while (content->size() < maxBytes) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return FileStatus::PosixError(path, errno);
        if (got == 0) break;
        content->append(buffer, static_cast<size_t>(got));
    }
    if (content->size() > maxBytes) content->resize(maxBytes);
    return FileStatus::Ok();
}

FileStatus ReplaceFileAtomically(const std::string& path, std::string_view content) {
    const auto [folder, name] = SplitPath(path);
    Fd dirFd(OpenFolder(folder));
    if (!dirFd.valid()) return FileStatus::PosixError(folder, errno);

    std::optional<struct stat> old;
    if (FileStatus replaceable = CheckReplaceable(dirFd.get(), name, path, &old); !replaceable)
        return replaceable;
    const mode_t mode = old ? old->st_mode & 07777 : 0666 & ~CurrentUmask();
    TemporaryFile temp(dirFd.get(), name, path);
    if (temp.Write(content) && ::fchmod(temp.fd(), mode) != 0) temp.Fail(errno);
    return temp.Commit(TemporaryFile::Naming::Replace);
}

NewFile::NewFile(std::string path) : path_(std::move(path)) {
    const auto [folder, name] = SplitPath(path_);
    dirFd_ = OpenFolder(folder);
    if (dirFd_ < 0) {
        status_ = FileStatus::PosixError(folder, errno);
        return;
    }
    struct stat st {};
    if (::fstatat(dirFd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        status_ = FileStatus::PosixError(path_, EEXIST);
        return;
    }
    temp_ = std::make_unique<TemporaryFile>(dirFd_, name, path_);
    if (temp_->status() && ::fchmod(temp_->fd(), 0666 & ~CurrentUmask()) != 0) temp_->Fail(errno);
    status_ = temp_->status();
    if (!status_) temp_.reset();
}

NewFile::~NewFile() {
    temp_.reset();  // removes an uncommitted temporary while the folder is still open
    if (dirFd_ >= 0) ::close(dirFd_);
}

FileStatus NewFile::Write(std::string_view bytes) {
    if (!temp_) return status_;
    return temp_->Write(bytes);
}

FileStatus NewFile::Commit() {
    if (!temp_) return status_;
    const FileStatus committed = temp_->Commit(TemporaryFile::Naming::NeverReplace);
    temp_.reset();
    return committed;
}

}  // namespace tarvex
