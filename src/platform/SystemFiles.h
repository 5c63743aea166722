// SPDX-License-Identifier: GPL-3.0-or-later
// The system's file operations, of which SystemFileSystem is made. The platform layer uses them
// itself; above it every file operation goes through a FileSystem that the program hands down
// (scripts/check-layers.sh refuses this header there). The functions without a FileSystem report
// their steps to SystemFiles().
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"

namespace tarvex {

bool FolderExists(const std::string& folder);
// Whether `folder` is the folder `outer` or lies somewhere below it, by what the folders are
// (links followed, letter case as the file system takes it), not by how their paths are
// spelt; false when either cannot be opened.
bool FolderIsWithin(const std::string& folder, const std::string& outer);
bool PathExists(const std::string& path);  // anything at all under that name, links unfollowed
// The entry of `folder` that `name` means in a terminal directory brought over from Windows or
// a FAT disk, whose names may come in other letter case: `name` itself when that entry exists,
// otherwise the one entry whose name differs from it only in ASCII letter case. Where several
// do, none of them is meant: `name` is returned and *variants receives them, sorted (it is
// emptied otherwise). On Windows, whose file system finds a name in any case, always `name`.
std::string NameInFolder(const std::string& folder, const std::string& name,
                         std::vector<std::string>* variants = nullptr);
// Whether a new file could be made in `folder` now, as a write there would meet it, without
// making one: ok, or why not with the folder as its path (missing, no folder, a read-only file
// system, no permission, no room).
FileStatus CanCreateFilesIn(const std::string& folder);
// Whether the names `a` and `b` of `folder` lead to one entry there: a folder on a file system
// that takes names differing only in letter case for one name (FAT, NTFS) takes "case.zip"
// for its "Case.zip". False when either leads to nothing, and for two links to one file.
bool NamesOneEntry(const std::string& folder, const std::string& a, const std::string& b);
// How many threads unlinking entries of one folder at once finish sooner than one: the kernel
// runs their stat, unlink and inode eviction side by side (measured on Linux with ext4, up to
// four). On Windows one: unmeasured there, the deletion stays a serial walk.
int UsefulUnlinkThreads();

// Calls `visit` with the bare name of each visible regular file of a folder (links,
// directories, devices, pipes, sockets and hidden files left out), in no
// particular order; the name is valid only during the call. A missing folder lists nothing;
// one that is there but cannot be opened or read to its end (no descriptor left, no right
// to read it, a failing disk) is a failure with the system's reason, never an empty folder.
// `listed`, when given, receives the identity of the folder that was read (nothing when none
// was). A large folder's names are never all held at once.
FileStatus ForEachRegularFile(const std::string& folder,
                              const std::function<void(std::string_view name)>& visit,
                              std::optional<FolderIdentity>* listed = nullptr);
// The same names, collected.
std::vector<std::string> ListRegularFiles(const std::string& folder,
                                          std::optional<FolderIdentity>* listed = nullptr);

// The time of the file's last write.
std::optional<FileTime> LastWriteTime(const std::string& path);
std::optional<std::uint64_t> FileSize(const std::string& path);

// Makes a folder the process's current directory; false when it cannot.
bool ChangeDirectory(const std::string& folder);

// Removes the regular file `name` of `folder` through a handle of that folder, so that a folder
// swapped for a link meanwhile is never followed. A link, a pipe or a directory is refused. With
// `listed`, a folder that is no longer the one listed is refused.
FileStatus DeleteFileIn(const std::string& folder, const std::string& name,
                        const std::optional<FolderIdentity>& listed = std::nullopt);
FileStatus DeleteFileIn(const FileSystem& files, const std::string& folder, const std::string& name,
                        const std::optional<FolderIdentity>& listed);

// What a program that died left in `folder`: its hidden temporary files are removed and its
// claims put back under their names (a claim whose name was taken meanwhile stays for a later
// run). A live run holds each of its leftovers (an flock; on Windows the file open without
// sharing), and only what no run holds is touched: the process number in a leftover's name
// says nothing, as numbers are reused. Returns what could not be tidied, each leftover with
// why; a claim that waits for its name, and a folder that cannot be read, are no failures.
[[nodiscard]] std::vector<FileStatus> TidyLeftovers(const std::string& folder);

// Moves folder/name into targetFolder under the same name: claims the source (ClaimedFile),
// copies it to a hidden temporary name there (keeping the modification time), renames the copy
// over any file of that name once it is on the disk, and only then removes the claimed source,
// when it did not change during the copy. With `listed`, a source folder that is no longer the
// one listed is refused. On failure the source and any old target stay as they were;
// a write-protected target, a target that is no regular file and a target that is the source
// itself are failures.
FileStatus MoveFileTo(const std::string& folder, const std::string& name,
                      const std::string& targetFolder,
                      const std::optional<FolderIdentity>& listed = std::nullopt,
                      std::uint64_t* movedBytes = nullptr);
// The same, reporting its steps to `files`.
FileStatus MoveFileTo(const FileSystem& files, const std::string& folder, const std::string& name,
                      const std::string& targetFolder, const std::optional<FolderIdentity>& listed,
                      std::uint64_t* movedBytes);

// Puts the whole content of a regular file, at most maxBytes of it, into *content; fails for
// anything else (a pipe never blocks the caller).
FileStatus ReadRegularFile(const std::string& path, std::string* content,
                           std::uint64_t maxBytes = UINT64_MAX);
FileStatus ReadRegularFile(const FileSystem& files, const std::string& path, std::string* content,
                           std::uint64_t maxBytes);

// Replaces (or creates) a file with new content as a whole: a temporary file in the same
// folder, then a rename, keeping the old file's permissions. On failure the old file is left
// exactly as it was: a missing folder, a file or folder that cannot be written, a full disk.
FileStatus ReplaceFileAtomically(const std::string& path, std::string_view content);
FileStatus ReplaceFileAtomically(const FileSystem& files, const std::string& path,
                                 std::string_view content);

// Below each of these folders no symbolic link is followed from now on, and no ".." leaves it:
// every folder operation on a path inside one resolves from the folder opened here, once, now.
// For a run with root rights, where a link another user planted would take its writes
// anywhere: each folder is opened from the root one component at a time, following no link,
// and every component is judged on the handle so opened, as sshd judges a user's files: it
// belongs to root or to this process's user, and nobody else may write it, but for a sticky
// folder (as /tmp) above an entry that belongs to root or to this user. Replaces the folders
// given before; an empty list ends the guard. Ok when every folder may be trusted; else
// nothing is guarded, and the failure is either why a folder may not be trusted, its reason()
// one line and its error() 0, or a folder that could not be opened or judged at all (no
// descriptor left, say), with the system's error: no judgement of trust.
FileStatus GuardFolders(const std::vector<std::string>& folders);

// Why the file or folder at `path` is unsafe for a run with root rights to trust: a link, or
// something that another user than this process's may write (its owner, or through its group
// or other write bit), in one line; nothing when it is safe or missing.
std::optional<std::string> WritableByOthers(const std::string& path);

}  // namespace tarvex
