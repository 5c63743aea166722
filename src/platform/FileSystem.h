// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Calendar.h"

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
// own words. reason() is the bare why, in the user's language, that standard error and message
// boxes show after a name of their own choosing; englishReason() is the same in the system's
// English words, for the report messages, which are English throughout and read by other
// programs. ToString() gives "path: reason".
class FileStatus {
public:
    FileStatus() = default;  // success
    static FileStatus Ok() { return {}; }
    static FileStatus PosixError(std::string path, int error);
    // A failure in the program's own English words (marked with TrMark where they are
    // written), its reason() in the user's language through the catalogue.
    static FileStatus Failure(std::string path, std::string reason, int error = 0);
    static FileStatus Failure(std::string path, std::string reason, std::string englishReason,
                              int error);
    // A failure in the program's own words with values in them: `pattern` (English, marked
    // with TrMark) filled with `values` as Fill fills it, translated for reason().
    static FileStatus Explained(std::string path, const char* pattern,
                                std::initializer_list<std::string_view> values, int error = 0);
    // A file that another program has open for writing or holds locked, "in use by another
    // program": no failure of its own, as it is left where it is for a later run.
    static FileStatus InUse(std::string path);

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }
    const std::string& englishReason() const { return englishReason_; }
    // This failure told of `path`, both its reasons led by `context` (English, marked with
    // TrMark; translated for reason()).
    FileStatus WithContext(std::string path, std::string_view context) const;
    // The errno of the failure; 0 on success and for failures of this layer's own rules.
    int error() const { return error_; }
    bool inUse() const { return inUse_; }
    std::string ToString() const;

private:
    bool ok_ = true;
    bool inUse_ = false;
    int error_ = 0;
    std::string path_;
    std::string reason_;
    std::string englishReason_;
};

// Which folder a listing read: a folder renamed, replaced or swapped for a link after it was
// listed has another identity than the one listed under that path.
struct FolderIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    friend bool operator==(const FolderIdentity&, const FolderIdentity&) = default;
};

// The moments inside the file operations at which a test acts as another program would, or
// makes the step fail (see FileSystem::AtStep).
enum class FileStep {
    Read,         // a file was read by ReadRegularFile; path: the path it was read by
    ClaimFolder,  // a claim's folder is about to be made; path: the listed path
    Claimed,      // a file was claimed; path: its listed path
    Copied,       // a move's copy is written, not yet on the disk; path: the source
    Written,      // a new file is written, not yet on the disk; path: the new file
    FlushFile,    // a written file is about to be flushed; path: its final path
    FlushFolder,  // a folder is about to be flushed after a rename; path: the renamed file
};

class FolderHandle;

// The file system as the program works on it: one object, which the program owns and hands down
// as it hands down its clock. SystemFileSystem is this system's; a FileSystemWrapper forwards
// every call to another one, so that a test overrides one operation or one step and leaves the
// rest to the system. Each operation is described at the function of the same name in
// platform/SystemFiles.h, of which the system's is made.
class FileSystem {
public:
    FileSystem() = default;
    virtual ~FileSystem() = default;
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    virtual bool FolderExists(const std::string& folder) const = 0;
    virtual bool FolderIsWithin(const std::string& folder, const std::string& outer) const = 0;
    virtual bool PathExists(const std::string& path) const = 0;
    virtual std::string NameInFolder(const std::string& folder, const std::string& name,
                                     std::vector<std::string>* variants = nullptr) const = 0;
    virtual FileStatus CanCreateFilesIn(const std::string& folder) const = 0;
    virtual bool NamesOneEntry(const std::string& folder, const std::string& a,
                               const std::string& b) const = 0;
    virtual int UsefulUnlinkThreads() const = 0;
    virtual FileStatus ForEachRegularFile(
        const std::string& folder, const std::function<void(std::string_view name)>& visit,
        std::optional<FolderIdentity>* listed = nullptr) const = 0;
    virtual std::optional<FileTime> LastWriteTime(const std::string& path) const = 0;
    virtual std::optional<std::uint64_t> FileSize(const std::string& path) const = 0;
    virtual bool ChangeDirectory(const std::string& folder) const = 0;
    virtual FileStatus DeleteFileIn(
        const std::string& folder, const std::string& name,
        const std::optional<FolderIdentity>& listed = std::nullopt) const = 0;
    // What a FolderHandle opened on this file system does for its entries.
    virtual std::optional<FileTime> LastWriteTimeIn(const FolderHandle& folder,
                                                    const std::string& name) const = 0;
    virtual FileStatus ReadIn(const FolderHandle& folder, const std::string& name,
                              std::string* content, std::uint64_t maxBytes) const = 0;
    virtual FileStatus DeleteIn(const FolderHandle& folder, const std::string& name) const = 0;
    [[nodiscard]] virtual std::vector<FileStatus> TidyLeftovers(
        const std::string& folder) const = 0;
    virtual FileStatus MoveFileTo(const std::string& folder, const std::string& name,
                                  const std::string& targetFolder,
                                  const std::optional<FolderIdentity>& listed = std::nullopt,
                                  std::uint64_t* movedBytes = nullptr) const = 0;
    virtual FileStatus ReadRegularFile(const std::string& path, std::string* content,
                                       std::uint64_t maxBytes = UINT64_MAX) const = 0;
    virtual FileStatus ReplaceFileAtomically(const std::string& path,
                                             std::string_view content) const = 0;
    virtual FileStatus GuardFolders(const std::vector<std::string>& folders) const = 0;
    virtual std::optional<std::string> WritableByOthers(const std::string& path) const = 0;
    // Called at each FileStep inside the operations, on the outermost wrapper: 0 to go on, or
    // the errno that the step then fails with. The system's own always goes on.
    virtual int AtStep(FileStep step, const std::string& path) const = 0;

    // The names of ForEachRegularFile, collected.
    std::vector<std::string> ListRegularFiles(
        const std::string& folder, std::optional<FolderIdentity>* listed = nullptr) const;
    // The wrapper around this file system that no other wraps, or this one when none does: what
    // the operations report their steps to and hand their folder handles' calls to, so that an
    // operation forwarded to the system is seen step by step by the wrapper that forwarded it.
    const FileSystem& Outermost() const { return wrapper_ ? wrapper_->Outermost() : *this; }
    int ReportStep(FileStep step, const std::string& path) const {
        return Outermost().AtStep(step, path);
    }

private:
    friend class FileSystemWrapper;
    mutable const FileSystem* wrapper_ = nullptr;
};

// This system's file system: the functions of platform/SystemFiles.h. Every instance shares what is
// the process's and stays so: the current directory (ChangeDirectory), the folder guard of
// GuardFolders, which every folder opened below a guarded folder goes through wherever it is
// opened, as the current directory is, and the files under way that a terminating signal puts
// right, which its handler must reach without any object (posix::PendingFiles).
class SystemFileSystem : public FileSystem {
public:
    bool FolderExists(const std::string& folder) const override;
    bool FolderIsWithin(const std::string& folder, const std::string& outer) const override;
    bool PathExists(const std::string& path) const override;
    std::string NameInFolder(const std::string& folder, const std::string& name,
                             std::vector<std::string>* variants = nullptr) const override;
    FileStatus CanCreateFilesIn(const std::string& folder) const override;
    bool NamesOneEntry(const std::string& folder, const std::string& a,
                       const std::string& b) const override;
    int UsefulUnlinkThreads() const override;
    FileStatus ForEachRegularFile(const std::string& folder,
                                  const std::function<void(std::string_view name)>& visit,
                                  std::optional<FolderIdentity>* listed = nullptr) const override;
    std::optional<FileTime> LastWriteTime(const std::string& path) const override;
    std::optional<std::uint64_t> FileSize(const std::string& path) const override;
    bool ChangeDirectory(const std::string& folder) const override;
    FileStatus DeleteFileIn(
        const std::string& folder, const std::string& name,
        const std::optional<FolderIdentity>& listed = std::nullopt) const override;
    std::optional<FileTime> LastWriteTimeIn(const FolderHandle& folder,
                                            const std::string& name) const override;
    FileStatus ReadIn(const FolderHandle& folder, const std::string& name, std::string* content,
                      std::uint64_t maxBytes) const override;
    FileStatus DeleteIn(const FolderHandle& folder, const std::string& name) const override;
    std::vector<FileStatus> TidyLeftovers(const std::string& folder) const override;
    FileStatus MoveFileTo(const std::string& folder, const std::string& name,
                          const std::string& targetFolder,
                          const std::optional<FolderIdentity>& listed = std::nullopt,
                          std::uint64_t* movedBytes = nullptr) const override;
    FileStatus ReadRegularFile(const std::string& path, std::string* content,
                               std::uint64_t maxBytes = UINT64_MAX) const override;
    FileStatus ReplaceFileAtomically(const std::string& path,
                                     std::string_view content) const override;
    FileStatus GuardFolders(const std::vector<std::string>& folders) const override;
    std::optional<std::string> WritableByOthers(const std::string& path) const override;
    int AtStep(FileStep step, const std::string& path) const override;
};

// A file system that forwards every call to `target`, and while it lives is the one the
// target's operations report their steps to (see Outermost). A test derives from it and
// overrides what it changes. A file system is wrapped by one wrapper at a time.
class FileSystemWrapper : public FileSystem {
public:
    explicit FileSystemWrapper(const FileSystem& target) : target_(target) {
        target_.wrapper_ = this;
    }
    ~FileSystemWrapper() override { target_.wrapper_ = nullptr; }

    const FileSystem& target() const { return target_; }

    bool FolderExists(const std::string& folder) const override {
        return target_.FolderExists(folder);
    }
    bool FolderIsWithin(const std::string& folder, const std::string& outer) const override {
        return target_.FolderIsWithin(folder, outer);
    }
    bool PathExists(const std::string& path) const override { return target_.PathExists(path); }
    std::string NameInFolder(const std::string& folder, const std::string& name,
                             std::vector<std::string>* variants = nullptr) const override {
        return target_.NameInFolder(folder, name, variants);
    }
    FileStatus CanCreateFilesIn(const std::string& folder) const override {
        return target_.CanCreateFilesIn(folder);
    }
    bool NamesOneEntry(const std::string& folder, const std::string& a,
                       const std::string& b) const override {
        return target_.NamesOneEntry(folder, a, b);
    }
    int UsefulUnlinkThreads() const override { return target_.UsefulUnlinkThreads(); }
    FileStatus ForEachRegularFile(const std::string& folder,
                                  const std::function<void(std::string_view name)>& visit,
                                  std::optional<FolderIdentity>* listed = nullptr) const override {
        return target_.ForEachRegularFile(folder, visit, listed);
    }
    std::optional<FileTime> LastWriteTime(const std::string& path) const override {
        return target_.LastWriteTime(path);
    }
    std::optional<std::uint64_t> FileSize(const std::string& path) const override {
        return target_.FileSize(path);
    }
    bool ChangeDirectory(const std::string& folder) const override {
        return target_.ChangeDirectory(folder);
    }
    FileStatus DeleteFileIn(
        const std::string& folder, const std::string& name,
        const std::optional<FolderIdentity>& listed = std::nullopt) const override {
        return target_.DeleteFileIn(folder, name, listed);
    }
    std::optional<FileTime> LastWriteTimeIn(const FolderHandle& folder,
                                            const std::string& name) const override {
        return target_.LastWriteTimeIn(folder, name);
    }
    FileStatus ReadIn(const FolderHandle& folder, const std::string& name, std::string* content,
                      std::uint64_t maxBytes) const override {
        return target_.ReadIn(folder, name, content, maxBytes);
    }
    FileStatus DeleteIn(const FolderHandle& folder, const std::string& name) const override {
        return target_.DeleteIn(folder, name);
    }
    std::vector<FileStatus> TidyLeftovers(const std::string& folder) const override {
        return target_.TidyLeftovers(folder);
    }
    FileStatus MoveFileTo(const std::string& folder, const std::string& name,
                          const std::string& targetFolder,
                          const std::optional<FolderIdentity>& listed = std::nullopt,
                          std::uint64_t* movedBytes = nullptr) const override {
        return target_.MoveFileTo(folder, name, targetFolder, listed, movedBytes);
    }
    FileStatus ReadRegularFile(const std::string& path, std::string* content,
                               std::uint64_t maxBytes = UINT64_MAX) const override {
        return target_.ReadRegularFile(path, content, maxBytes);
    }
    FileStatus ReplaceFileAtomically(const std::string& path,
                                     std::string_view content) const override {
        return target_.ReplaceFileAtomically(path, content);
    }
    FileStatus GuardFolders(const std::vector<std::string>& folders) const override {
        return target_.GuardFolders(folders);
    }
    std::optional<std::string> WritableByOthers(const std::string& path) const override {
        return target_.WritableByOthers(path);
    }
    int AtStep(FileStep step, const std::string& path) const override {
        return target_.AtStep(step, path);
    }

private:
    const FileSystem& target_;
};

// The system's file system, for the code that is not handed one (the INI files of the platform
// layer, and what a test makes without a program).
const FileSystem& SystemFiles();

// An open folder whose entries are resolved in it, never by its path again: one system call
// per file and step, and a folder swapped for a link is not followed. Every call fails when
// the folder cannot be opened or is no longer the one `listed`.
// The calls on its entries go to the file system it was opened on (FileSystem::LastWriteTimeIn,
// ReadIn, DeleteIn).
class FolderHandle {
public:
    FolderHandle(const FileSystem& files, const std::string& folder,
                 const std::optional<FolderIdentity>& listed = std::nullopt);
    explicit FolderHandle(const std::string& folder,
                          const std::optional<FolderIdentity>& listed = std::nullopt)
        : FolderHandle(SystemFiles(), folder, listed) {}
    ~FolderHandle();
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    // The file system it was opened on.
    const FileSystem& files() const { return *files_; }
    const std::string& path() const { return folder_; }

    // LastWriteTime for the entry `name` of this folder: nothing unless it is a regular file.
    std::optional<FileTime> LastWriteTime(const std::string& name) const {
        return files_->Outermost().LastWriteTimeIn(*this, name);
    }
    // ReadRegularFile for the entry `name`, never through a link.
    FileStatus Read(const std::string& name, std::string* content,
                    std::uint64_t maxBytes = UINT64_MAX) const {
        return files_->Outermost().ReadIn(*this, name, content, maxBytes);
    }
    // Removes the entry `name`, which the caller has just seen to be a regular file (by
    // LastWriteTime: the two system calls stay next to each other).
    FileStatus Delete(const std::string& name) const {
        return files_->Outermost().DeleteIn(*this, name);
    }

private:
    friend class ClaimedFile;
    friend class SystemFileSystem;
    friend FileStatus DeleteFileIn(const FileSystem&, const std::string&, const std::string&,
                                   const std::optional<FolderIdentity>&);
    // What the system does for LastWriteTime, Read and Delete.
    std::optional<FileTime> SystemLastWriteTime(const std::string& name) const;
    FileStatus SystemRead(const std::string& name, std::string* content,
                          std::uint64_t maxBytes) const;
    FileStatus SystemDelete(const std::string& name) const;
    friend FileStatus MoveFileTo(const FileSystem&, const std::string&, const std::string&,
                                 const std::string&, const std::optional<FolderIdentity>&,
                                 std::uint64_t*);
    // The folder as the system has it open, or why it could not be opened; each system's file
    // operations define it.
    struct Open;

    const FileSystem* files_;
    std::string folder_;
    std::unique_ptr<Open> open_;
};

// A listed regular file taken out of the way while it is worked on: renamed, in one step, into
// a hidden folder of its own beside it (".tarvex-claim-PID-N/NAME"; on a full disk, a hidden name
// beside it, ".tarvex-claim-PID-N=NAME"), so that a file that the terminal program puts under
// the name meanwhile is a new file that the work never touches.
// A link, or anything else that is no regular file, is never claimed, nor a file that another
// program has open for writing or holds locked (FileStatus::InUse), and a claimed file that
// another program opens for writing is not removed. A claim that is not removed goes back under
// its name; one left by a program that died is put back by TidyLeftovers.
class ClaimedFile {
public:
    // Claims the entry `name` of `folder`; a file of more than maxBytes is left unclaimed.
    ClaimedFile(const FolderHandle& folder, const std::string& name,
                std::uint64_t maxBytes = UINT64_MAX);
    ~ClaimedFile();
    ClaimedFile(const ClaimedFile&) = delete;
    ClaimedFile& operator=(const ClaimedFile&) = delete;

    const FileStatus& status() const { return status_; }
    // Its permission bits when it was claimed; 0666 on Windows, whose files have none, and for
    // a file that was not claimed.
    unsigned Permissions() const;
    // Reads the whole file into *content.
    FileStatus Read(std::string* content) const;
    // Fails when the file changed since it was claimed (its size or its times), or when another
    // program opened it for writing (FileStatus::InUse).
    FileStatus CheckUnchanged() const;
    // Makes sure Remove can delete the file, before the work that ends in its removal: on
    // Windows takes off the read-only attribute, with which the system refuses to delete a file
    // (it goes back on when the claim is not removed after all); elsewhere a file's own bits do
    // not keep it in its folder, and nothing is to be done. Fails when the claim failed, or the
    // attribute cannot be taken off.
    FileStatus MakeRemovable();
    // Removes the claimed file when it is unchanged; puts it back otherwise.
    FileStatus Remove();

private:
    // Copies from the claimed file, with the times and bits it had when it was claimed.
    friend FileStatus MoveFileTo(const FileSystem&, const std::string&, const std::string&,
                                 const std::string&, const std::optional<FolderIdentity>&,
                                 std::uint64_t*);
    // The claim as the system holds it: the open file, what it was when claimed and, where the
    // claim is a rename, the name it has meanwhile; each system's file operations define it.
    struct Open;

    void PutBack();

    std::string path_;
    std::string name_;
    std::unique_ptr<Open> open_;
    FileStatus status_;
};

// A file created new, never over an existing one and never through a link, with the user's
// umask. What is written goes into a hidden temporary file beside it; Commit() puts that under
// the file's name only when it is whole and flushed, so that nothing ever sees a half file
// under that name, even when the program dies while writing. Until Commit() succeeds, the
// temporary file is removed again when the object goes away.
class TemporaryFile;

class NewFile {
public:
    // The file gets `permissions` (read and write bits only) within the umask.
    NewFile(const FileSystem& files, std::string path, unsigned permissions = 0666);
    explicit NewFile(std::string path, unsigned permissions = 0666)
        : NewFile(SystemFiles(), std::move(path), permissions) {}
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
    const FileSystem& files_;
    std::string path_;
    FileStatus status_;
    int dirFd_ = -1;
    std::unique_ptr<TemporaryFile> temp_;
};

}  // namespace tarvex
