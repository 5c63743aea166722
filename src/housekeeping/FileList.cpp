// SPDX-License-Identifier: GPL-3.0-or-later
#include "housekeeping/FileList.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "housekeeping/Wildcard.h"
#include "platform/Ascii.h"
#include "platform/FileSystem.h"

namespace tarvex {

bool NameOrderLess(const std::string& a, const std::string& b) {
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

// The first eight bytes of a name, ASCII letters folded to lower case, as one number whose
// order is theirs; a shorter name is padded with zero bytes, which sort before any byte of a
// name (names hold no zero byte), as NameOrderLess puts a shorter name first.
std::uint64_t FoldedPrefix(const std::string& name) {
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        std::uint64_t byte = 0;
        if (i < name.size()) byte = static_cast<unsigned char>(FoldAscii(name[i]));
        prefix = prefix << 8 | byte;
    }
    return prefix;
}

// Sorts by NameOrderLess. In a large folder most comparisons are decided within the first
// eight bytes, so the sort orders small keys of those and moves each name once, to its place,
// instead of comparing byte by byte and moving whole strings at every step.
void SortByName(std::vector<std::string>& names) {
    struct Key {
        std::uint64_t prefix;
        std::size_t index;
    };
    std::vector<Key> keys;
    keys.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) keys.push_back({FoldedPrefix(names[i]), i});
    std::sort(keys.begin(), keys.end(), [&names](const Key& a, const Key& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        return NameOrderLess(names[a.index], names[b.index]);
    });
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (const Key& key : keys) sorted.push_back(std::move(names[key.index]));
    names = std::move(sorted);
}

}  // namespace

const std::string& FileList::Entry(int index) const {
    static const std::string none;
    return index >= 0 && index < Count() ? entries_[static_cast<std::size_t>(index)] : none;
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
    entries_.clear();
    listedFolder_.reset();
    const WildcardSet wanted(pattern_);
    if (!folder_.empty() && !wanted.Empty()) {
        for (std::string& name : ListRegularFiles(folder_, &listedFolder_))
            if (wanted.Matches(name)) entries_.push_back(std::move(name));
        SortByName(entries_);
    }
    const bool hadSelection = selected_ != -1;
    selected_ = -1;
    contentsChanged.Notify();
    if (hadSelection) selectionChanged.Notify();
}

}  // namespace tarvex
