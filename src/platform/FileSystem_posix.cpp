// SPDX-License-Identifier: GPL-3.0-or-later
// POSIX implementation of the file operations. Every name is resolved relative to an open
// handle of its folder, so a folder renamed or swapped for a link mid-way is never followed.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <thread>
#include <utility>

#include "platform/Ascii.h"
#include "platform/EntryFacts.h"
#include "platform/FileSystem.h"
#include "platform/Leftovers.h"
#include "platform/PosixFiles.h"
#include "platform/PrintedName.h"
#include "platform/SystemFiles.h"
#include "platform/Translation.h"

namespace tarvex {

using namespace posix;

namespace {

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
        const std::string suffix = std::string(leftovers::kTemporaryMarker) +
                                   std::to_string(::getpid()) + "-" + std::to_string(++counter);
        std::string name(1, '.');
        name.append(base, 0, NAME_MAX - 1 - suffix.size()).append(suffix);
        tempName->swap(name);
        const int fd = ::openat(dirFd, tempName->c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Held while it lives: a later run's TidyLeftovers takes only what nobody holds.
        if (fd >= 0) ::flock(fd, LOCK_EX | LOCK_NB);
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

// The time of the last write of `name`, resolved in the folder behind dirFd; nothing for a
// link or anything else that is no regular file.
std::optional<FileTime> LastWriteTimeAt(int dirFd, const char* name) {
    struct stat st {};
    if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileTime{static_cast<std::int64_t>(st.st_mtime)};
}

std::pair<std::string, std::string> SplitPath(const std::string& path) {
    const auto slash = path.find_last_of(kPathSeparator);
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? std::string(1, kPathSeparator) : path.substr(0, slash),
            path.substr(slash + 1)};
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
    if (!S_ISREG(st.st_mode)) return FileStatus::Failure(path, TrMark("not a regular file"));
    if (!WritableByMode(st)) return FileStatus::PosixError(path, EACCES);
    return FileStatus::Ok();
}

}  // namespace

FileStatus FileStatus::PosixError(std::string path, int error) {
    return Failure(std::move(path), ErrorText(error), EnglishErrorText(error), error);
}

// A hidden temporary file beside the entry `name` of the folder behind dirFd (not owned), which
// gets that name on Commit only once it is whole and on the disk, and is removed again when it
// never gets there. Failures name `path`, the file's final path.
class TemporaryFile {
public:
    enum class Naming { Replace, NeverReplace };

    TemporaryFile(const FileSystem& files, int dirFd, std::string name, std::string path)
        : files_(files), dirFd_(dirFd), name_(std::move(name)), path_(std::move(path)) {
        fd_ = CreateTemporaryIn(dirFd_, name_, &tempName_);
        if (fd_ < 0) status_ = FileStatus::PosixError(path_, errno);
        if (fd_ < 0) tempName_.clear();
        pending_ = fd_ < 0 ? -1 : PendingFiles::AddTemporary(dirFd_, tempName_.c_str());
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
        if (const int error = status_ ? files_.ReportStep(FileStep::FlushFile, path_) : 0;
            error != 0)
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
        PendingFiles::Forget(std::exchange(pending_, -1));
        // Until the folder is on the disk, a crash can still lose the new name: whatever
        // waits for this file (a source to remove) must wait.
        int error = files_.ReportStep(FileStep::FlushFolder, path_);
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
        PendingFiles::Forget(std::exchange(pending_, -1));
    }

    const FileSystem& files_;  // what the steps are reported to
    int dirFd_;
    std::string name_;
    std::string path_;
    std::string tempName_;
    int fd_ = -1;
    int pending_ = -1;  // the ticket of PendingFiles
    FileStatus status_;
};

bool FolderExists(const std::string& folder) {
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<EntryFacts> FactsOf(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    const auto nanoseconds = [](const struct timespec& t) {
        return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    };
    return EntryFacts{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                      static_cast<std::uint64_t>(st.st_size), nanoseconds(st.st_mtim),
                      nanoseconds(st.st_ctim)};
}

bool PathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::string NameInFolder(const std::string& folder, const std::string& name,
                         std::vector<std::string>* variants) {
    if (variants) variants->clear();
    struct stat st {};
    // Only a name that is not there at all is looked for in another case.
    if (::lstat(JoinPath(folder, name).c_str(), &st) == 0 || errno != ENOENT) return name;
    Fd dirFd(OpenFolder(folder));
    DIR* dir = dirFd.valid() ? ::fdopendir(dirFd.get()) : nullptr;
    if (dir == nullptr) return name;
    dirFd.release();  // now owned by dir
    std::vector<std::string> found;
    while (const dirent* entry = ::readdir(dir))
        if (EqualIgnoringAsciiCase(entry->d_name, name)) found.emplace_back(entry->d_name);
    ::closedir(dir);
    if (found.size() == 1) return found.front();
    std::sort(found.begin(), found.end());
    if (variants) *variants = std::move(found);
    return name;
}

FileStatus CanCreateFilesIn(const std::string& folder) {
    Fd dirFd(OpenFolder(folder));
    if (!dirFd.valid()) return FileStatus::PosixError(folder, errno);
    // A file without a name, gone again when it is closed: its open meets what the open of a
    // new file meets (the permissions for this user, root included, a read-only mount, a full
    // disk or quota), and leaves no entry and no changed time in the folder.
    Fd probe(::openat(dirFd.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (probe.valid()) return FileStatus::Ok();
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return FileStatus::PosixError(folder, errno);
    // A file system without such files: the permissions as this process's effective user has
    // them, and a mount that takes no write.
    if (::faccessat(dirFd.get(), ".", W_OK | X_OK, AT_EACCESS) != 0)
        return FileStatus::PosixError(folder, errno);
    struct statvfs mount {};
    if (::fstatvfs(dirFd.get(), &mount) == 0 && (mount.f_flag & ST_RDONLY) != 0)
        return FileStatus::PosixError(folder, EROFS);
    return FileStatus::Ok();
}

FileStatus ForEachRegularFile(const std::string& folder,
                              const std::function<void(std::string_view name)>& visit,
                              std::optional<FolderIdentity>* listed) {
    if (listed) listed->reset();
    Fd dirFd(OpenFolder(folder));
    if (!dirFd.valid()) {
        const int error = errno;
        return error == ENOENT ? FileStatus::Ok() : FileStatus::PosixError(folder, error);
    }
    if (listed) *listed = IdentityOf(dirFd.get());
    DIR* dir = ::fdopendir(dirFd.get());
    if (dir == nullptr) return FileStatus::PosixError(folder, errno);
    const int fd = dirFd.release();  // now owned by dir
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) break;
        if (entry->d_name[0] == '.') continue;  // hidden, and "." and ".."
        bool regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat st {};
            regular =
                ::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
        }
        if (regular) visit(entry->d_name);
    }
    const int error = errno;
    ::closedir(dir);
    return error == 0 ? FileStatus::Ok() : FileStatus::PosixError(folder, error);
}

int UsefulUnlinkThreads() {
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

std::optional<FileTime> LastWriteTime(const std::string& path) {
    return LastWriteTimeAt(AT_FDCWD, path.c_str());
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
    return DeleteFileIn(SystemFiles(), folder, name, listed);
}

FileStatus DeleteFileIn(const FileSystem& files, const std::string& folder, const std::string& name,
                        const std::optional<FolderIdentity>& listed) {
    const FolderHandle handle(files, folder, listed);
    // Only what a scan can list: a regular file, never a link nor a pipe.
    if (const int dirFd = handle.open_->fd.get(); !handle.LastWriteTime(name) && dirFd >= 0) {
        struct stat st {};
        const std::string path = JoinPath(folder, name);
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return FileStatus::PosixError(path, errno);
        if (S_ISDIR(st.st_mode)) return FileStatus::PosixError(path, EISDIR);
        return FileStatus::Failure(path, TrMark("not a regular file"));
    }
    return handle.Delete(name);
}

FolderHandle::FolderHandle(const FileSystem& files, const std::string& folder,
                           const std::optional<FolderIdentity>& listed)
    : files_(&files), folder_(folder), open_(std::make_unique<Open>()) {
    open_->fd = Fd(OpenFolder(folder));
    if (!open_->fd.valid()) open_->error = errno;
    // A path that names another folder now than when it was listed: a deletion there would
    // hit files that nobody listed.
    if (open_->fd.valid() && listed && IdentityOf(open_->fd.get()) != listed) {
        open_->fd = Fd();
        open_->error = kNotTheListedFolder;
    }
}

FolderHandle::~FolderHandle() = default;

std::optional<FileTime> FolderHandle::SystemLastWriteTime(const std::string& name) const {
    if (!open_->fd.valid()) return std::nullopt;
    return LastWriteTimeAt(open_->fd.get(), name.c_str());
}

FileStatus FolderHandle::SystemRead(const std::string& name, std::string* content,
                                    std::uint64_t maxBytes) const {
    content->clear();
    if (!open_->fd.valid()) return OpenFailure(folder_, open_->error);
    const std::string path = JoinPath(folder_, name);
    Fd fd(OpenRegularForReading(open_->fd.get(), name.c_str(), O_NOFOLLOW));
    if (!fd.valid())
        return errno == ELOOP ? FileStatus::Failure(path, TrMark("not a regular file"), ELOOP)
                              : FileStatus::PosixError(path, errno);
    if (const int error = ReadAll(fd.get(), content, maxBytes); error != 0)
        return FileStatus::PosixError(path, error);
    return FileStatus::Ok();
}

FileStatus FolderHandle::SystemDelete(const std::string& name) const {
    if (!open_->fd.valid()) return OpenFailure(folder_, open_->error);
    if (::unlinkat(open_->fd.get(), name.c_str(), 0) != 0)
        return FileStatus::PosixError(JoinPath(folder_, name), errno);
    return FileStatus::Ok();
}

FileStatus ReadRegularFile(const std::string& path, std::string* content, std::uint64_t maxBytes) {
    return ReadRegularFile(SystemFiles(), path, content, maxBytes);
}

FileStatus ReadRegularFile(const FileSystem& files, const std::string& path, std::string* content,
                           std::uint64_t maxBytes) {
    content->clear();
    Fd fd(OpenRegularForReading(AT_FDCWD, path.c_str()));
    if (!fd.valid()) return FileStatus::PosixError(path, errno);
    if (const int error = ReadAll(fd.get(), content, maxBytes); error != 0)
        return FileStatus::PosixError(path, error);
    if (const int error = files.ReportStep(FileStep::Read, path); error != 0)
        return FileStatus::PosixError(path, error);
    return FileStatus::Ok();
}

FileStatus ReplaceFileAtomically(const std::string& path, std::string_view content) {
    return ReplaceFileAtomically(SystemFiles(), path, content);
}

FileStatus ReplaceFileAtomically(const FileSystem& files, const std::string& path,
                                 std::string_view content) {
    const auto [folder, name] = SplitPath(path);
    Fd dirFd(OpenFolder(folder));
    if (!dirFd.valid()) return FileStatus::PosixError(folder, errno);

    std::optional<struct stat> old;
    if (FileStatus replaceable = CheckReplaceable(dirFd.get(), name, path, &old); !replaceable)
        return replaceable;
    const mode_t mode = old ? old->st_mode & 0777 : 0666 & ~CurrentUmask();
    TemporaryFile temp(files, dirFd.get(), name, path);
    if (temp.Write(content))
        if (const int error = SetPermissions(temp.fd(), mode); error != 0) temp.Fail(error);
    return temp.Commit(TemporaryFile::Naming::Replace);
}

NewFile::NewFile(const FileSystem& files, std::string path, unsigned permissions)
    : files_(files), path_(std::move(path)) {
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
    temp_ = std::make_unique<TemporaryFile>(files_, dirFd_, name, path_);
    if (temp_->status())
        if (const int error = SetPermissions(temp_->fd(), permissions & 0666 & ~CurrentUmask());
            error != 0)
            temp_->Fail(error);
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
    if (const int error = files_.ReportStep(FileStep::Written, path_); error != 0)
        temp_->Fail(error);
    const FileStatus committed = temp_->Commit(TemporaryFile::Naming::NeverReplace);
    temp_.reset();
    return committed;
}

FileStatus MoveFileTo(const std::string& folder, const std::string& name,
                      const std::string& targetFolder, const std::optional<FolderIdentity>& listed,
                      std::uint64_t* movedBytes) {
    return MoveFileTo(SystemFiles(), folder, name, targetFolder, listed, movedBytes);
}

FileStatus MoveFileTo(const FileSystem& files, const std::string& folder, const std::string& name,
                      const std::string& targetFolder, const std::optional<FolderIdentity>& listed,
                      std::uint64_t* movedBytes) {
    const std::string sourcePath = JoinPath(folder, name);
    const std::string targetPath = JoinPath(targetFolder, name);
    Fd targetDir(OpenFolder(targetFolder));
    if (!targetDir.valid()) return FileStatus::PosixError(targetFolder, errno);
    const FolderHandle sourceDir(files, folder, listed);
    // Moving a file onto itself would put the copy under its name and then remove the original.
    if (sourceDir.open_->fd.valid() &&
        IdentityOf(sourceDir.open_->fd.get()) == IdentityOf(targetDir.get()))
        return FileStatus::Failure(targetPath, TrMark("source and target are the same file"));
    ClaimedFile source(sourceDir, name);
    if (!source.status()) return source.status();
    const struct stat& sourceStat = source.open_->claimed;

    std::optional<struct stat> oldTarget;
    if (FileStatus replaceable = CheckReplaceable(targetDir.get(), name, targetPath, &oldTarget);
        !replaceable)
        return replaceable;
    // The same file under two names: the copy would replace it, and then the original goes.
    if (oldTarget && oldTarget->st_dev == sourceStat.st_dev &&
        oldTarget->st_ino == sourceStat.st_ino)
        return FileStatus::Failure(targetPath, TrMark("source and target are the same file"));
    TemporaryFile temp(files, targetDir.get(), name, targetPath);
    if (!temp.status()) return temp.status();

    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(source.open_->fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return FileStatus::PosixError(sourcePath, errno);
        if (got == 0) break;
        if (!temp.Write(std::string_view(buffer, static_cast<size_t>(got)))) return temp.status();
    }
    if (const int error = files.ReportStep(FileStep::Copied, sourcePath); error != 0)
        return FileStatus::PosixError(sourcePath, error);
    const struct timespec times[2] = {sourceStat.st_atim, sourceStat.st_mtim};
    ::futimens(temp.fd(), times);
    // Permission bits only: a set-user-ID or set-group-ID bit would hand this process's
    // rights to whoever dropped the file into the folder.
    SetPermissions(temp.fd(), (sourceStat.st_mode & 0777) & ~CurrentUmask());
    // A copy of a file that changed while it was read is no copy of it.
    if (FileStatus unchanged = source.CheckUnchanged(); !unchanged) return unchanged;
    if (FileStatus committed = temp.Commit(TemporaryFile::Naming::Replace); !committed)
        return committed;
    if (FileStatus removed = source.Remove(); !removed)
        return removed.WithContext(sourcePath,
                                   TrMark("copied, but the original could not be removed: "));
    if (movedBytes) *movedBytes = static_cast<std::uint64_t>(sourceStat.st_size);
    return FileStatus::Ok();
}

bool FolderIsWithin(const std::string& folder, const std::string& outer) {
    Fd outerFd(::open(outer.c_str(), kFolderFlags));
    const std::optional<FolderIdentity> wanted =
        outerFd.valid() ? IdentityOf(outerFd.get()) : std::nullopt;
    Fd current(::open(folder.c_str(), kFolderFlags));
    if (!wanted || !current.valid()) return false;
    // Up through "..", until the folder is found or the root (its own "..") is passed.
    for (std::optional<FolderIdentity> at = IdentityOf(current.get()); at;) {
        if (*at == *wanted) return true;
        Fd parent(::openat(current.get(), "..", kFolderFlags));
        const std::optional<FolderIdentity> above =
            parent.valid() ? IdentityOf(parent.get()) : std::nullopt;
        if (above == at) return false;
        current = std::move(parent);
        at = above;
    }
    return false;
}

std::optional<std::string> WritableByOthers(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    const std::string printed = PrintedName(path);
    if (S_ISLNK(st.st_mode)) return Fill(Tr("%1 is a symbolic link"), {printed});
    if (st.st_uid != ::geteuid())
        return Fill(Tr("%1 belongs to user %2"), {printed, std::to_string(st.st_uid)});
    if ((st.st_mode & 022) != 0)
        return Fill(Tr("%1 can be written by its group or by anybody"), {printed});
    return std::nullopt;
}

}  // namespace tarvex
