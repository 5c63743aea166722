// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex {

// The native separator between a folder and a name.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// folder + separator + name; folders are held without a trailing separator.
std::string JoinPath(std::string_view folder, std::string_view name);

// The result of a file operation: success, or the path it failed on and why, in the system's
// own words. reason() is the bare why that reports and message boxes show after a name of their
// own choosing; ToString() gives "path: reason".
class FileStatus {
public:
    FileStatus() = default;  // success
    static FileStatus Ok() { return {}; }
    static FileStatus PosixError(std::string path, int error);
    static FileStatus Failure(std::string path, std::string reason, int error = 0);

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }
    // The errno of the failure; 0 on success and for failures of this layer's own rules.
    int error() const { return error_; }
    std::string ToString() const;

private:
    bool ok_ = true;
    int error_ = 0;
    std::string path_;
    std::string reason_;
};

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

bool FolderExists(const std::string& folder);
bool PathExists(const std::string& path);  // anything at all under that name, links unfollowed

// Which folder a listing read: a folder renamed, replaced or swapped for a link after it was
// listed has another identity than the one listed under that path.
struct FolderIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    friend bool operator==(const FolderIdentity&, const FolderIdentity&) = default;
};

// Bare names of the visible regular files of a folder (links to regular files included;
// directories, devices, pipes, sockets and hidden files left out), in no particular order.
// A folder that cannot be read lists nothing. `listed`, when given, receives the identity of
// the folder that was read (nothing when none was).
std::vector<std::string> ListRegularFiles(const std::string& folder,
                                          std::optional<FolderIdentity>* listed = nullptr);

// The calendar date of the file's last write, in local time.
std::optional<CalendarDate> LastWriteDate(const std::string& path);
std::optional<std::uint64_t> FileSize(const std::string& path);

// Makes a folder the process's current directory; false when it cannot.
bool ChangeDirectory(const std::string& folder);

// Removes the entry `name` of `folder` through a handle of that folder, so that a folder
// swapped for a link meanwhile is never followed. A link is removed, never its target;
// a directory is refused. With `listed`, a folder that is no longer the one listed is refused.
FileStatus DeleteFileIn(const std::string& folder, const std::string& name,
                        const std::optional<FolderIdentity>& listed = std::nullopt);

// One open handle of a folder for work on many of its entries: each name resolves in the
// folder that was opened, without walking the folder's path again, so a walk over a large
// folder costs one system call per file and step, and a folder renamed or swapped for a link
// meanwhile is never followed. When the folder cannot be opened, or is not the one `listed`
// (when given: the path now names another folder than the listing read), every call fails.
class FolderHandle {
public:
    explicit FolderHandle(const std::string& folder,
                          const std::optional<FolderIdentity>& listed = std::nullopt);
    ~FolderHandle();
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    // LastWriteDate and DeleteFileIn for the entry `name` of this folder.
    std::optional<CalendarDate> LastWriteDate(const std::string& name) const;
    FileStatus Delete(const std::string& name) const;

private:
    std::string folder_;
    std::intptr_t fd_;  // a descriptor, or on Windows a HANDLE
    int openError_;
};

// Moves folder/name into targetFolder under the same name: copies to a hidden temporary
// name there (keeping the modification time), renames the copy over any file of that name,
// and only then removes the source. On failure the source and any old target stay as they were;
// a write-protected target, a target that is no regular file and a target that is the source
// itself are failures.
FileStatus MoveFileTo(const std::string& folder, const std::string& name,
                      const std::string& targetFolder);

// Puts the whole content of a regular file, at most maxBytes of it, into *content; fails for
// anything else (a pipe never blocks the caller).
FileStatus ReadRegularFile(const std::string& path, std::string* content,
                           std::uint64_t maxBytes = UINT64_MAX);

// Replaces (or creates) a file with new content as a whole: a temporary file in the same
// folder, then a rename, keeping the old file's permissions. On failure the old file is left
// exactly as it was: a missing folder, a file or folder that cannot be written, a full disk.
FileStatus ReplaceFileAtomically(const std::string& path, std::string_view content);

// A file created new, never over an existing one and never through a link, with the user's
// umask. What is written goes into a hidden temporary file beside it; Commit() puts that under
// the file's name only when it is whole and flushed, so that nothing ever sees a half file
// under that name, even when the program dies while writing. Until Commit() succeeds, the
// temporary file is removed again when the object goes away.
class TemporaryFile;

class NewFile {
public:
    explicit NewFile(std::string path);
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // Ok when the temporary file was made; error() is EEXIST when the name is taken.
    const FileStatus& status() const { return status_; }
    FileStatus Write(std::string_view bytes);
    // Flushes to the disk and gives the file its name; fails (and leaves nothing) when any write
    // failed or the name was taken meanwhile (error() EEXIST).
    FileStatus Commit();

private:
    std::string path_;
    FileStatus status_;
    int dirFd_ = -1;
    std::unique_ptr<TemporaryFile> temp_;
};

}  // namespace tarvex
