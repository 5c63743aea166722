// SPDX-License-Identifier: GPL-3.0-or-later
#include "housekeeping/FileList.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

#include "housekeeping/Wildcard.h"
#include "platform/Ascii.h"
#include "platform/FileSystem.h"

namespace tarvex {

bool NameOrderLess(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto left = static_cast<unsigned char>(FoldAscii(a[i]));
        const auto right = static_cast<unsigned char>(FoldAscii(b[i]));
        if (left != right) return left < right;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

namespace {

// Eight bytes of a name from `from` on, ASCII letters folded to lower case, as one number
// whose order is theirs; past the name's end come zero bytes, which sort before any byte of
// a name (names hold no zero byte), as NameOrderLess puts a shorter name first.
std::uint64_t FoldedBytes(std::string_view name, std::size_t from) {
    std::uint64_t bytes = 0;
    for (std::size_t i = from; i < from + 8; ++i) {
        std::uint64_t byte = 0;
        if (i < name.size()) byte = static_cast<unsigned char>(FoldAscii(name[i]));
        bytes = bytes << 8 | byte;
    }
    return bytes;
}

}  // namespace

void FileList::Add(std::string_view name) {
    const std::uint64_t offset = names_.size();
    names_.append(name);
    entries_.push_back({FoldedBytes(name, 0), FoldedBytes(name, 8), offset << 16 | name.size()});
}

std::string_view FileList::NameOf(const Listed& entry) const {
    return std::string_view(names_).substr(entry.place >> 16, entry.place & 0xFFFF);
}

// Sorts by NameOrderLess. In a large folder nearly every comparison is decided within the
// first sixteen bytes, which the keys hold in order, so the sort compares numbers and moves
// small entries; only names whose first sixteen folded bytes are equal are compared in full.
void FileList::SortByName() {
    std::sort(entries_.begin(), entries_.end(), [this](const Listed& a, const Listed& b) {
        if (a.head != b.head) return a.head < b.head;
        if (a.rest != b.rest) return a.rest < b.rest;
        return NameOrderLess(NameOf(a), NameOf(b));
    });
}

std::string_view FileList::Name(int index) const {
    if (index < 0 || index >= Count()) return {};
    return NameOf(entries_[static_cast<std::size_t>(index)]);
}

std::vector<std::string> FileList::Entries() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const Listed& entry : entries_) names.emplace_back(NameOf(entry));
    return names;
}

std::string FileList::SelectedName() const {
    return Entry(selected_);
}

void FileList::Select(int index) {
    if (SelectQuietly(index)) selectionChanged.Notify();
}

bool FileList::SelectQuietly(int index) {
    const int wanted = index >= 0 && index < Count() ? index : -1;
    if (wanted == selected_) return false;
    selected_ = wanted;
    return true;
}

void FileList::SetFolder(std::string folder) {
    Show(std::move(folder), pattern_);
}

void FileList::SetPattern(std::string pattern) {
    Show(folder_, std::move(pattern));
}

void FileList::Show(std::string folder, std::string pattern) {
    folder_ = std::move(folder);
    pattern_ = std::move(pattern);
    Refresh();
}

void FileList::Refresh() {
    names_.clear();
    entries_.clear();
    listedFolder_.reset();
    readStatus_ = FileStatus::Ok();
    const WildcardSet wanted(pattern_);
    if (!folder_.empty() && !wanted.Empty()) {
        readStatus_ = files_->ForEachRegularFile(
            folder_,
            [this, &wanted](std::string_view name) {
                if (wanted.Matches(name)) Add(name);
            },
            &listedFolder_);
        SortByName();
    }
    // A list that was long once keeps no room for it when it has become short.
    if (entries_.size() < entries_.capacity() / 4) {
        entries_.shrink_to_fit();
        names_.shrink_to_fit();
    }
    const bool hadSelection = selected_ != -1;
    selected_ = -1;
    contentsChanged.Notify();
    if (hadSelection) selectionChanged.Notify();
}

}  // namespace tarvex
