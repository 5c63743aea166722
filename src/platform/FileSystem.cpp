// SPDX-License-Identifier: GPL-3.0-or-later
// POSIX implementation of the file operations. Every name is resolved relative to an open
// handle of its folder, so a folder renamed or swapped for a link mid-way is never followed.
#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <utility>

#include "platform/PendingWork.h"

namespace tarvex {
namespace {

std::string ErrorText(int error) {
    return std::strerror(error);
}

FileStepHook& Hook() {
    static FileStepHook hook;
    return hook;
}

// 0, or the errno a test makes this step fail with.
int AtStep(FileStep step, const std::string& path) {
    return Hook() ? Hook()(step, path) : 0;
}

// A rename that never replaces: 0, or the errno. Where the file system has no such rename,
// a second link and the first one removed.
int RenameNoReplace(int fromDir, const char* from, int toDir, const char* to) {
    int error = ::renameat2(fromDir, from, toDir, to, RENAME_NOREPLACE) == 0 ? 0 : errno;
    if (error == EINVAL || error == ENOSYS || error == ENOTSUP) {
        error = ::linkat(fromDir, from, toDir, to, 0) == 0 ? 0 : errno;
        if (error == 0) ::unlinkat(fromDir, from, 0);
    }
    return error;
}

// Whether the process that a leftover's name carries may still be at work.
bool StillRuns(long pid) {
    return pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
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

// The folders below which no link is followed (GuardFolders), each open since it was guarded.
struct GuardedFolder {
    std::string path;
    int fd;
};
std::vector<GuardedFolder>& Guarded() {
    static std::vector<GuardedFolder> guarded;
    return guarded;
}

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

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

int OpenFolder(const std::string& folder) {
    for (const GuardedFolder& root : Guarded()) {
        if (folder == root.path) return ::dup(root.fd);
        if (folder.size() > root.path.size() && folder.starts_with(root.path) &&
            folder[root.path.size()] == kPathSeparator)
            return OpenBeneath(root.fd, folder.substr(root.path.size() + 1));
    }
    return ::open(folder.empty() ? "." : folder.c_str(), kFolderFlags);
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
int OpenRegularForReading(int dirFd, const char* name, int moreFlags = 0) {
    Fd fd(::openat(dirFd, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | moreFlags));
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

// Whether the permission bits let this process write a file (root: any write bit), as a
// write-protected file is judged by its mode, never by an open that root always passes.
bool WritableByMode(const struct stat& st) {
    const uid_t user = ::geteuid();
    if (user == 0) return (st.st_mode & 0222) != 0;
    if (user == st.st_uid) return (st.st_mode & S_IWUSR) != 0;
    bool inGroup = ::getegid() == st.st_gid;
    gid_t groups[NGROUPS_MAX];
    const int count = inGroup ? 0 : ::getgroups(NGROUPS_MAX, groups);
    for (int i = 0; i < count; ++i) inGroup |= groups[i] == st.st_gid;
    return (st.st_mode & (inGroup ? S_IWGRP : S_IWOTH)) != 0;
}

// Whether a rename may put a new file over the entry `name` of the folder behind dirFd: the
// entry is missing, a link (the rename replaces the link, never its target), or a regular
// file that is not write-protected (a rename alone would replace even a write-protected
// file). Nothing is opened. *existing is filled when the entry is there; `path` names the
// entry in a failure.
FileStatus CheckReplaceable(int dirFd, const std::string& name, const std::string& path,
                            std::optional<struct stat>* existing) {
    struct stat st {};
    if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return FileStatus::Ok();
    *existing = st;
    if (S_ISLNK(st.st_mode)) return FileStatus::Ok();
    if (!S_ISREG(st.st_mode)) return FileStatus::Failure(path, "not a regular file");
    if (!WritableByMode(st)) return FileStatus::PosixError(path, EACCES);
    return FileStatus::Ok();
}

// Reads from fd to its end into *content; an errno, or 0.
int ReadAll(int fd, std::string* content, std::uint64_t maxBytes = UINT64_MAX) {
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

// What a folder handle says when its path no longer names the folder that was listed.
constexpr int kNotTheListedFolder = ESTALE;

FileStatus OpenFailure(const std::string& folder, int error) {
    return error == kNotTheListedFolder
               ? FileStatus::Failure(folder, "the folder is no longer the one that was listed",
                                     error)
               : FileStatus::PosixError(folder, error);
}

// The local calendar date of the last write of `name`, resolved in the folder behind dirFd;
// nothing for a link or anything else that is no regular file.
std::optional<CalendarDate> LastWriteDateAt(int dirFd, const char* name) {
    struct stat st {};
    if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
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
        if (fd_ < 0) tempName_.clear();
        pending_ = fd_ < 0 ? -1 : PendingWork::AddTemporary(dirFd_, tempName_.c_str());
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
        if (const int error = status_ ? AtStep(FileStep::FlushFile, path_) : 0; error != 0)
            Fail(error);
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
        PendingWork::Forget(std::exchange(pending_, -1));
        // Until the folder is on the disk, a crash can still lose the new name: whatever
        // waits for this file (a source to remove) must wait.
        int error = AtStep(FileStep::FlushFolder, path_);
        if (error == 0 && ::fsync(dirFd_) != 0) error = errno;
        if (error != 0) return Fail(error);
        return status_;
    }

private:
    // 0, or the errno of a rename that did not happen.
    int Rename(Naming naming) const {
        const char* from = tempName_.c_str();
        if (naming == Naming::Replace)
            return ::renameat(dirFd_, from, dirFd_, name_.c_str()) == 0 ? 0 : errno;
        // Never over a file that took the name meanwhile.
        return RenameNoReplace(dirFd_, from, dirFd_, name_.c_str());
    }

    void Discard() {
        if (fd_ >= 0) ::close(std::exchange(fd_, -1));
        if (!tempName_.empty()) ::unlinkat(dirFd_, tempName_.c_str(), 0);
        tempName_.clear();
        PendingWork::Forget(std::exchange(pending_, -1));
    }

    int dirFd_;
    std::string name_;
    std::string path_;
    std::string tempName_;
    int fd_ = -1;
    int pending_ = -1;  // the ticket of PendingWork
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
        if (entry->d_type == DT_UNKNOWN) {
            struct stat st {};
            regular =
                ::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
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

FileStatus DeleteFileIn(const std::string& folder, const std::string& name,
                        const std::optional<FolderIdentity>& listed) {
    const FolderHandle handle(folder, listed);
    // Only what a scan can list: a regular file, never a link nor a pipe.
    if (!handle.LastWriteDate(name) && handle.fd_ >= 0) {
        struct stat st {};
        const std::string path = JoinPath(folder, name);
        if (::fstatat(handle.fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return FileStatus::PosixError(path, errno);
        if (S_ISDIR(st.st_mode)) return FileStatus::PosixError(path, EISDIR);
        return FileStatus::Failure(path, "not a regular file");
    }
    return handle.Delete(name);
}

FolderHandle::FolderHandle(const std::string& folder, const std::optional<FolderIdentity>& listed)
    : folder_(folder), fd_(OpenFolder(folder)), openError_(fd_ < 0 ? errno : 0) {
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

FileStatus FolderHandle::Read(const std::string& name, std::string* content,
                              std::uint64_t maxBytes) const {
    content->clear();
    if (fd_ < 0) return OpenFailure(folder_, openError_);
    const std::string path = JoinPath(folder_, name);
    Fd fd(OpenRegularForReading(fd_, name.c_str(), O_NOFOLLOW));
    if (!fd.valid())
        return errno == ELOOP ? FileStatus::Failure(path, "not a regular file", ELOOP)
                              : FileStatus::PosixError(path, errno);
    if (const int error = ReadAll(fd.get(), content, maxBytes); error != 0)
        return FileStatus::PosixError(path, error);
    return FileStatus::Ok();
}

FileStatus FolderHandle::Delete(const std::string& name) const {
    if (fd_ < 0) return OpenFailure(folder_, openError_);
    if (::unlinkat(fd_, name.c_str(), 0) != 0)
        return FileStatus::PosixError(JoinPath(folder_, name), errno);
    return FileStatus::Ok();
}

ClaimedFile::ClaimedFile(const FolderHandle& folder, const std::string& name,
                         std::uint64_t maxBytes)
    : path_(JoinPath(folder.folder_, name)), dirFd_(folder.fd_) {
    if (dirFd_ < 0) {
        status_ = OpenFailure(folder.folder_, folder.openError_);
        return;
    }
    // Opened before the claim, so that only a regular file is ever renamed away.
    fd_ = ::openat(dirFd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat opened {};
    if (fd_ < 0 || ::fstat(fd_, &opened) != 0) {
        status_ = errno == ELOOP ? FileStatus::Failure(path_, "not a regular file", ELOOP)
                                 : FileStatus::PosixError(path_, errno);
        return;
    }
    if (!S_ISREG(opened.st_mode)) {
        status_ = S_ISDIR(opened.st_mode) ? FileStatus::PosixError(path_, EISDIR)
                                          : FileStatus::Failure(path_, "not a regular file");
        return;
    }
    if (static_cast<std::uint64_t>(opened.st_size) > maxBytes) {
        status_ =
            FileStatus::Failure(path_, "larger than " + std::to_string(maxBytes) + " bytes", EFBIG);
        return;
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);

    static unsigned counter = 0;
    claimFolder_ = ".tarvex-claim-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    if (::mkdirat(dirFd_, claimFolder_.c_str(), 0700) != 0) {
        status_ = FileStatus::PosixError(path_, errno);
        claimFolder_.clear();
        return;
    }
    claimedName_ = claimFolder_ + "/" + name;
    if (::renameat(dirFd_, name.c_str(), dirFd_, claimedName_.c_str()) != 0) {
        status_ = FileStatus::PosixError(path_, errno);
        claimedName_.clear();
        PutBack();
        return;
    }
    name_ = name;
    pending_ =
        PendingWork::AddClaim(dirFd_, claimedName_.c_str(), name_.c_str(), claimFolder_.c_str());
    // What went into the claim must be what was opened: a file put under the name between
    // the open and the rename goes straight back.
    struct stat renamed {};
    claimed_ = std::make_unique<struct stat>();
    if (::fstatat(dirFd_, claimedName_.c_str(), &renamed, AT_SYMLINK_NOFOLLOW) != 0 ||
        renamed.st_dev != opened.st_dev || renamed.st_ino != opened.st_ino) {
        status_ = FileStatus::Failure(path_, "replaced while it was being claimed");
    } else if (const int error = AtStep(FileStep::Claimed, path_); error != 0) {
        status_ = FileStatus::PosixError(path_, error);
    } else if (::fstat(fd_, claimed_.get()) != 0) {  // the rename changed its ctime
        status_ = FileStatus::PosixError(path_, errno);
    }
    if (!status_) PutBack();
}

ClaimedFile::~ClaimedFile() {
    PutBack();
    if (fd_ >= 0) ::close(fd_);
}

FileStatus ClaimedFile::Read(std::string* content) const {
    if (!status_) return status_;
    if (const int error = ReadAll(fd_, content); error != 0)
        return FileStatus::PosixError(path_, error);
    return FileStatus::Ok();
}

FileStatus ClaimedFile::CheckUnchanged() const {
    if (!status_) return status_;
    struct stat now {};
    if (::fstat(fd_, &now) != 0) return FileStatus::PosixError(path_, errno);
    const auto same = [](const struct timespec& a, const struct timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    if (now.st_size != claimed_->st_size || !same(now.st_mtim, claimed_->st_mtim) ||
        !same(now.st_ctim, claimed_->st_ctim))
        return FileStatus::Failure(path_, "changed while it was being read");
    return FileStatus::Ok();
}

FileStatus ClaimedFile::Remove() {
    if (FileStatus unchanged = CheckUnchanged(); !unchanged) return unchanged;
    if (::unlinkat(dirFd_, claimedName_.c_str(), 0) != 0)
        return FileStatus::PosixError(path_, errno);
    claimedName_.clear();
    PendingWork::Forget(std::exchange(pending_, -1));
    ::unlinkat(dirFd_, claimFolder_.c_str(), AT_REMOVEDIR);
    claimFolder_.clear();
    return FileStatus::Ok();
}

void ClaimedFile::PutBack() {
    // Never over a file put under the name meanwhile: then the claim waits for a later run.
    if (!claimedName_.empty() &&
        RenameNoReplace(dirFd_, claimedName_.c_str(), dirFd_, name_.c_str()) == 0)
        claimedName_.clear();
    if (claimedName_.empty() && !claimFolder_.empty())
        ::unlinkat(dirFd_, claimFolder_.c_str(), AT_REMOVEDIR);
    claimFolder_.clear();
    claimedName_.clear();
    PendingWork::Forget(std::exchange(pending_, -1));
}

FileStatus MoveFileTo(const std::string& folder, const std::string& name,
                      const std::string& targetFolder, const std::optional<FolderIdentity>& listed,
                      std::uint64_t* movedBytes) {
    const std::string sourcePath = JoinPath(folder, name);
    const std::string targetPath = JoinPath(targetFolder, name);
    Fd targetDir(OpenFolder(targetFolder));
    if (!targetDir.valid()) return FileStatus::PosixError(targetFolder, errno);
    const FolderHandle sourceDir(folder, listed);
    // Moving a file onto itself would put the copy under its name and then remove the original.
    if (sourceDir.fd_ >= 0 && IdentityOf(sourceDir.fd_) == IdentityOf(targetDir.get()))
        return FileStatus::Failure(targetPath, "source and target are the same file");
    ClaimedFile source(sourceDir, name);
    if (!source.status()) return source.status();
    const struct stat& sourceStat = source.claimed();

    std::optional<struct stat> oldTarget;
    if (FileStatus replaceable = CheckReplaceable(targetDir.get(), name, targetPath, &oldTarget);
        !replaceable)
        return replaceable;
    // The same file under two names: the copy would replace it, and then the original goes.
    if (oldTarget && oldTarget->st_dev == sourceStat.st_dev &&
        oldTarget->st_ino == sourceStat.st_ino)
        return FileStatus::Failure(targetPath, "source and target are the same file");
    TemporaryFile temp(targetDir.get(), name, targetPath);
    if (!temp.status()) return temp.status();

    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(source.fd(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return FileStatus::PosixError(sourcePath, errno);
        if (got == 0) break;
        if (!temp.Write(std::string_view(buffer, static_cast<size_t>(got)))) return temp.status();
    }
    if (const int error = AtStep(FileStep::Copied, sourcePath); error != 0)
        return FileStatus::PosixError(sourcePath, error);
    const struct timespec times[2] = {sourceStat.st_atim, sourceStat.st_mtim};
    ::futimens(temp.fd(), times);
    // Permission bits only: a set-user-ID or set-group-ID bit would hand this process's
    // rights to whoever dropped the file into the folder.
    ::fchmod(temp.fd(), (sourceStat.st_mode & 0777) & ~CurrentUmask());
    // A copy of a file that changed while it was read is no copy of it.
    if (FileStatus unchanged = source.CheckUnchanged(); !unchanged) return unchanged;
    if (FileStatus committed = temp.Commit(TemporaryFile::Naming::Replace); !committed)
        return committed;
    if (FileStatus removed = source.Remove(); !removed)
        return FileStatus::Failure(
            sourcePath, "copied, but the original could not be removed: " + removed.reason(),
            removed.error());
    if (movedBytes) *movedBytes = static_cast<std::uint64_t>(sourceStat.st_size);
    return FileStatus::Ok();
}

FileStatus ReadRegularFile(const std::string& path, std::string* content, std::uint64_t maxBytes) {
    content->clear();
    Fd fd(OpenRegularForReading(AT_FDCWD, path.c_str()));
    if (!fd.valid()) return FileStatus::PosixError(path, errno);
    if (const int error = ReadAll(fd.get(), content, maxBytes); error != 0)
        return FileStatus::PosixError(path, error);
    if (const int error = AtStep(FileStep::Read, path); error != 0)
        return FileStatus::PosixError(path, error);
    return FileStatus::Ok();
}

FileStatus ReplaceFileAtomically(const std::string& path, std::string_view content) {
    const auto [folder, name] = SplitPath(path);
    Fd dirFd(OpenFolder(folder));
    if (!dirFd.valid()) return FileStatus::PosixError(folder, errno);

    std::optional<struct stat> old;
    if (FileStatus replaceable = CheckReplaceable(dirFd.get(), name, path, &old); !replaceable)
        return replaceable;
    const mode_t mode = old ? old->st_mode & 0777 : 0666 & ~CurrentUmask();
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
    if (const int error = AtStep(FileStep::Written, path_); error != 0) temp_->Fail(error);
    const FileStatus committed = temp_->Commit(TemporaryFile::Naming::NeverReplace);
    temp_.reset();
    return committed;
}

void TidyLeftovers(const std::string& folder) {
    Fd dirFd(OpenFolder(folder));
    if (!dirFd.valid()) return;
    DIR* dir = ::fdopendir(::dup(dirFd.get()));
    if (dir == nullptr) return;
    // The process number in a leftover's name: ".NAME.tarvex-PID-N" or ".tarvex-claim-PID-N".
    const auto pidOf = [](std::string_view name, std::string_view marker) -> long {
        const std::size_t at = name.rfind(marker);
        if (at == std::string_view::npos) return 0;
        const std::string_view rest = name.substr(at + marker.size());
        const std::size_t dash = rest.find('-');
        if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) return 0;
        if (rest.find_first_not_of("0123456789-") != std::string_view::npos) return 0;
        return std::strtol(std::string(rest.substr(0, dash)).c_str(), nullptr, 10);
    };
    std::vector<std::string> temporaries, claims;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.starts_with(".tarvex-claim-")) {
            if (const long pid = pidOf(name, ".tarvex-claim-"); pid > 0 && !StillRuns(pid))
                claims.emplace_back(name);
        } else if (name.starts_with(".")) {
            if (const long pid = pidOf(name, ".tarvex-"); pid > 0 && !StillRuns(pid))
                temporaries.emplace_back(name);
        }
    }
    ::closedir(dir);
    for (const std::string& name : temporaries) {
        struct stat st {};
        if (::fstatat(dirFd.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode))
            ::unlinkat(dirFd.get(), name.c_str(), 0);
    }
    for (const std::string& claim : claims) {
        Fd claimFd(
            ::openat(dirFd.get(), claim.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        DIR* inside = claimFd.valid() ? ::fdopendir(::dup(claimFd.get())) : nullptr;
        if (inside == nullptr) continue;
        std::vector<std::string> names;
        while (const dirent* entry = ::readdir(inside))
            if (std::string_view(entry->d_name) != "." && std::string_view(entry->d_name) != "..")
                names.emplace_back(entry->d_name);
        ::closedir(inside);
        for (const std::string& name : names)
            RenameNoReplace(claimFd.get(), name.c_str(), dirFd.get(), name.c_str());
        ::unlinkat(dirFd.get(), claim.c_str(), AT_REMOVEDIR);
    }
}

void GuardFolders(const std::vector<std::string>& folders) {
    for (const GuardedFolder& root : Guarded()) ::close(root.fd);
    Guarded().clear();
    for (const std::string& folder : folders) {
        const int fd = ::open(folder.c_str(), kFolderFlags);
        if (fd >= 0) Guarded().push_back({folder, fd});
    }
}

std::optional<std::string> WritableByOthers(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    if (S_ISLNK(st.st_mode)) return path + " is a symbolic link";
    if (st.st_uid != ::geteuid()) return path + " belongs to user " + std::to_string(st.st_uid);
    if ((st.st_mode & 022) != 0) return path + " can be written by its group or by anybody";
    return std::nullopt;
}

void SetFileStepHook(FileStepHook hook) {
    Hook() = std::move(hook);
}

}  // namespace tarvex
