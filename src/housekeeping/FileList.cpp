#include "housekeeping/FileList.h"

#include <algorithm>
#include <utility>

#include "housekeeping/TextUtil.h"
#include "housekeeping/Wildcard.h"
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

const std::string& FileList::Entry(int index) const {
    static const std::string none;
    return index >= 0 && index < Count() ? entries_[static_cast<std::size_t>(index)] : none;
}

std::string FileList::SelectedName() const {
    return Entry(selected_);
}

void FileList::Select(int index) {
    const int wanted = index >= 0 && index < Count() ? index : -1;
    if (wanted == selected_) return;
    selected_ = wanted;
    selectionChanged.Notify();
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
    const WildcardSet wanted(pattern_);
    if (!folder_.empty() && !wanted.Empty()) {
        for (std::string& name : ListRegularFiles(folder_))
            if (wanted.Matches(name)) entries_.push_back(std::move(name));
        std::sort(entries_.begin(), entries_.end(), NameOrderLess);
    }
    const bool hadSelection = selected_ != -1;
    selected_ = -1;
    contentsChanged.Notify();
    if (hadSelection) selectionChanged.Notify();
}

}  // namespace tarvex
