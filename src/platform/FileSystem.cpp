// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of the file system that are the same on every system.
#include "platform/FileSystem.h"

#include <utility>

#include "platform/EntryFacts.h"

namespace tarvex {

FileStatus FileStatus::Failure(std::string path, std::string reason, int error) {
    std::string englishReason = reason;
    return Failure(std::move(path), std::move(reason), std::move(englishReason), error);
}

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

FileStatus FileStatus::InUse(std::string path) {
    FileStatus status = Failure(std::move(path), "in use by another program");
    status.inUse_ = true;
    return status;
}

FileStatus FileStatus::WithContext(std::string path, std::string_view context) const {
    return Failure(std::move(path), std::string(context).append(reason_),
                   std::string(context).append(englishReason_), error_);
}

std::string FileStatus::ToString() const {
    return ok_ ? "OK" : path_ + ": " + reason_;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder).push_back(kPathSeparator);
    path.append(name);
    return path;
}

std::vector<std::string> ListRegularFiles(const std::string& folder,
                                          std::optional<FolderIdentity>* listed) {
    std::vector<std::string> names;
    ForEachRegularFile(
        folder, [&names](std::string_view name) { names.emplace_back(name); }, listed);
    return names;
}

bool NamesOneEntry(const std::string& folder, const std::string& a, const std::string& b) {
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
    ForEachRegularFile(folder, [&](std::string_view name) {
        listedA = listedA || name == a;
        listedB = listedB || name == b;
    });
    return !(listedA && listedB);
}

}  // namespace tarvex
