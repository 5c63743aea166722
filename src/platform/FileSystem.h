#pragma once

#include <cstdint>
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

// The result of a file operation: ok, or why not (the system's own words).
struct Outcome {
    bool ok = true;
    std::string reason;

    static Outcome Success() { return {}; }
    static Outcome Failure(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

bool FolderExists(const std::string& folder);
bool PathExists(const std::string& path);  // anything at all under that name, links unfollowed

// Bare names of the visible regular files of a folder (links to regular files included;
// directories, devices, pipes, sockets and hidden files left out), in no particular order.
// A folder that cannot be read lists nothing.
std::vector<std::string> ListRegularFiles(const std::string& folder);

// The calendar date of the file's last write, in local time.
std::optional<CalendarDate> LastWriteDate(const std::string& path);
std::optional<std::uint64_t> FileSize(const std::string& path);

// Makes a folder the process's current directory; false when it cannot.
bool ChangeDirectory(const std::string& folder);

// Removes the entry `name` of `folder` through a handle of that folder, so that a folder
// swapped for a link meanwhile is never followed. A link is removed, never its target;
// a directory is refused.
Outcome DeleteFileIn(const std::string& folder, const std::string& name);

// Moves folder/name into targetFolder under the same name: copies to a hidden temporary
// name there (keeping the modification time), renames the copy over any file of that name,
// and only then removes the source. On failure the source and any old target stay as they were;
// a write-protected target, a target that is no regular file and a target that is the source
// itself are failures.
Outcome MoveFileTo(const std::string& folder, const std::string& name,
                   const std::string& targetFolder);

// The whole content of a regular file, at most maxBytes of it; nothing for anything else
// (a pipe never blocks the caller).
std::optional<std::string> ReadRegularFile(const std::string& path,
                                           std::uint64_t maxBytes = UINT64_MAX);

// Replaces (or creates) a file with new content as a whole: a temporary file in the same
// folder, then a rename, keeping the old file's permissions. On failure the old file is left
// exactly as it was: a missing folder, a file or folder that cannot be written, a full disk.
Outcome ReplaceFileAtomically(const std::string& path, std::string_view content);

// A file created new, never over an existing one and never through a link, with the user's
// umask. Until Commit() succeeds, the file is removed again when the object goes away.
class NewFile {
public:
    enum class Status { Created, AlreadyExists, Failed };

    explicit NewFile(std::string path);
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    Status status() const { return status_; }
    const std::string& reason() const { return reason_; }
    bool Write(std::string_view bytes);
    // Flushes to the disk and closes; false (and the file removed) when any write failed.
    bool Commit();

private:
    void Discard();

    std::string path_;
    Status status_ = Status::Failed;
    std::string reason_;
    int fd_ = -1;
    bool failed_ = false;
};

}  // namespace tarvex
