// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of the file system that are the same on every system.
#include "platform/FileSystem.h"

#include <utility>

#include "platform/EntryFacts.h"
#include "platform/SystemFiles.h"
#include "platform/Translation.h"

namespace tarvex {

// Builds failure results that carry their reason twice, in the user's language and in English, and
// joins the platform's primitives into folder helpers. SystemFileSystem adds almost no logic: its
// methods pass the call to the free function of the same name, or, for an entry of an open folder,
// to the System methods of FolderHandle. Operations that take the file system as an argument get
// this object itself, and can reach a wrapper around it through Outermost. A call thus goes from
// the wrapper down to the system, while its steps are reported back up to the wrapper.
FileStatus FileStatus::Failure(std::string path, std::string reason, int error) {
    // Translated in a statement of its own, before `reason` is moved from: the order in which a
    // call's arguments are evaluated is not fixed, so Tr could otherwise read an emptied string.
    std::string translated = Tr(reason.c_str());
    return Failure(std::move(path), std::move(translated), std::move(reason), error);
}

// The other factories here end in this one. It clears ok_ whatever `error` is, so an error() of 0
// alone does not mean success.
FileStatus FileStatus::Failure(std::string path, std::string reason, std::string englishReason,
                               int error) {
    FileStatus status;
    status.ok_ = false;
    status.error_ = error;
    status.path_ = std::move(path);
    status.reason_ = std::move(reason);
    status.englishReason_ = std::move(englishReason);
    return status;
}

FileStatus FileStatus::Explained(std::string path, const char* pattern,
                                 std::initializer_list<std::string_view> values, int error) {
    // The catalogue is asked for the bare pattern and the values go in afterwards; a text already
    // filled would differ with each value and match no entry.
    return Failure(std::move(path), Fill(Tr(pattern), values), Fill(pattern, values), error);
}

FileStatus FileStatus::InUse(std::string path) {
    FileStatus status = Failure(std::move(path), TrMark("in use by another program"));
    // Failure leaves the flag false and error() at 0, so this flag, not an errno, tells a busy
    // file from other failures.
    status.inUse_ = true;
    return status;
}

FileStatus FileStatus::WithContext(std::string path, std::string_view context) const {
    // Only the context is translated, as reason_ is in the user's language already. No separator
    // is added: "cannot read: " before "disk full" gives "cannot read: disk full", so the context
    // brings its own. The copy to a string gives Tr the terminating null that a view need not
    // have.
    return Failure(std::move(path), std::string(Tr(std::string(context).c_str())).append(reason_),
                   std::string(context).append(englishReason_), error_);
}

std::string FileStatus::ToString() const {
    return ok_ ? "OK" : path_ + ": " + reason_;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path;
    // Room for both parts and the separator: "/data" and "a.txt" need 5 + 1 + 5 = 11 characters.
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder).push_back(kPathSeparator);
    path.append(name);
    return path;
}

std::vector<std::string> ListRegularFiles(const std::string& folder,
                                          std::optional<FolderIdentity>* listed) {
    std::vector<std::string> names;
    // The status is not passed on, so an empty list can also mean that the folder could not be
    // read.
    ForEachRegularFile(
        folder, [&names](std::string_view name) { names.emplace_back(name); }, listed);
    return names;
}

bool NamesOneEntry(const std::string& folder, const std::string& a, const std::string& b) {
    // Equal spellings name one entry only if it exists.
    if (a == b) return PathExists(JoinPath(folder, a));
    const std::optional<EntryFacts> first = FactsOf(JoinPath(folder, a));
    const std::optional<EntryFacts> second = FactsOf(JoinPath(folder, b));
    if (!first || !second || first->device != second->device) return false;
    // One file, or what looks like one: a file system behind FUSE numbers the file anew for each
    // name it is looked up by.
    if (first->file != second->file && !first->SameStamp(*second)) return false;
    // Both names are entries of the folder as they are spelt: two entries (two links to one
    // file, or two files alike), not one name taken for another.
    bool listedA = false, listedB = false;
    // Compares exact spellings, since the facts above cannot tell two hard links from one name
    // spelt in two ways.
    ForEachRegularFile(folder, [&](std::string_view name) {
        listedA = listedA || name == a;
        listedB = listedB || name == b;
    });
    // With only "Log.txt" listed, "Log.txt" and "LOG.TXT" are one entry; with both listed, they
    // are two. When neither spelling is listed, the matching facts decide, and the answer is true.
    return !(listedA && listedB);
}

std::vector<std::string> FileSystem::ListRegularFiles(const std::string& folder,
                                                      std::optional<FolderIdentity>* listed) const {
    std::vector<std::string> names;
    // Calls the virtual member, not the free function, so an override in a wrapper also shapes
    // this list.
    ForEachRegularFile(
        folder, [&names](std::string_view name) { names.emplace_back(name); }, listed);
    return names;
}

const FileSystem& SystemFiles() {
    // Made at the first call and shared by all callers. Though const, it can be wrapped, because
    // wrapper_ is mutable.
    static const SystemFileSystem files;
    return files;
}

bool SystemFileSystem::FolderExists(const std::string& folder) const {
    // The qualification is needed here and below: the bare name would find this member first, and
    // it would call itself without end.
    return tarvex::FolderExists(folder);
}

bool SystemFileSystem::FolderIsWithin(const std::string& folder, const std::string& outer) const {
    return tarvex::FolderIsWithin(folder, outer);
}

bool SystemFileSystem::PathExists(const std::string& path) const {
    return tarvex::PathExists(path);
}

std::string SystemFileSystem::NameInFolder(const std::string& folder, const std::string& name,
                                           std::vector<std::string>* variants) const {
    return tarvex::NameInFolder(folder, name, variants);
}

FileStatus SystemFileSystem::CanCreateFilesIn(const std::string& folder) const {
    return tarvex::CanCreateFilesIn(folder);
}

bool SystemFileSystem::NamesOneEntry(const std::string& folder, const std::string& a,
                                     const std::string& b) const {
    return tarvex::NamesOneEntry(folder, a, b);
}

int SystemFileSystem::UsefulUnlinkThreads() const {
    return tarvex::UsefulUnlinkThreads();
}

FileStatus SystemFileSystem::ForEachRegularFile(
    const std::string& folder, const std::function<void(std::string_view name)>& visit,
    std::optional<FolderIdentity>* listed) const {
    return tarvex::ForEachRegularFile(folder, visit, listed);
}

std::optional<FileTime> SystemFileSystem::LastWriteTime(const std::string& path) const {
    return tarvex::LastWriteTime(path);
}

std::optional<std::uint64_t> SystemFileSystem::FileSize(const std::string& path) const {
    return tarvex::FileSize(path);
}

bool SystemFileSystem::ChangeDirectory(const std::string& folder) const {
    return tarvex::ChangeDirectory(folder);
}

FileStatus SystemFileSystem::DeleteFileIn(const std::string& folder, const std::string& name,
                                          const std::optional<FolderIdentity>& listed) const {
    return tarvex::DeleteFileIn(*this, folder, name, listed);
}

std::optional<FileTime> SystemFileSystem::LastWriteTimeIn(const FolderHandle& folder,
                                                          const std::string& name) const {
    // Not folder.LastWriteTime, which goes through Outermost back to this method and would never
    // end. ReadIn and DeleteIn avoid the same loop.
    return folder.SystemLastWriteTime(name);
}

FileStatus SystemFileSystem::ReadIn(const FolderHandle& folder, const std::string& name,
                                    std::string* content, std::uint64_t maxBytes) const {
    return folder.SystemRead(name, content, maxBytes);
}

FileStatus SystemFileSystem::DeleteIn(const FolderHandle& folder, const std::string& name) const {
    return folder.SystemDelete(name);
}

std::vector<FileStatus> SystemFileSystem::TidyLeftovers(const std::string& folder) const {
    return tarvex::TidyLeftovers(folder);
}

FileStatus SystemFileSystem::MoveFileTo(const std::string& folder, const std::string& name,
                                        const std::string& targetFolder,
                                        const std::optional<FolderIdentity>& listed,
                                        std::uint64_t* movedBytes) const {
    return tarvex::MoveFileTo(*this, folder, name, targetFolder, listed, movedBytes);
}

FileStatus SystemFileSystem::ReadRegularFile(const std::string& path, std::string* content,
                                             std::uint64_t maxBytes) const {
    return tarvex::ReadRegularFile(*this, path, content, maxBytes);
}

FileStatus SystemFileSystem::ReplaceFileAtomically(const std::string& path,
                                                   std::string_view content) const {
    return tarvex::ReplaceFileAtomically(*this, path, content);
}

FileStatus SystemFileSystem::GuardFolders(const std::vector<std::string>& folders) const {
    return tarvex::GuardFolders(folders);
}

std::optional<std::string> SystemFileSystem::WritableByOthers(const std::string& path) const {
    return tarvex::WritableByOthers(path);
}

int SystemFileSystem::AtStep(FileStep, const std::string&) const {
    // 0 lets every step go on; an override in a wrapper can return an errno to make one fail.
    return 0;
}

}  // namespace tarvex
