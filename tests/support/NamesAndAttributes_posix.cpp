// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <utility>

#include "support/NamesAndAttributes.h"
#include "support/TempDir.h"

namespace tarvex::test {

// Expresses the read-only attribute through the write bits, and case-blind names through a mounted
// FatCard, whose state and reason the folder object copies once it is built.
void SetReadOnly(const std::string& path, bool readOnly) {
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0) << path;
    // Only the owner's write bit comes back: 0666 made read-only is 0444, and made writable again
    // 0644.
    const mode_t mode = readOnly ? st.st_mode & ~0222 : st.st_mode | 0200;
    ASSERT_EQ(::chmod(path.c_str(), mode & 07777), 0) << path;
}

bool IsReadOnly(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) == 0;
}

std::optional<std::string> WriteCaseTwin(const std::string& path, std::string_view bytes) {
    WriteFile(path, bytes);
    return std::nullopt;
}

CaseBlindFolder::CaseBlindFolder(std::string folder) : folder_(std::move(folder)) {
    card_.emplace(folder_);
    ready_ = card_->mounted();
    reason_ = card_->reason();
}

CaseBlindFolder::~CaseBlindFolder() = default;

}  // namespace tarvex::test
