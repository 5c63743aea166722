// SPDX-License-Identifier: GPL-3.0-or-later
// What a test needs of file names and attributes as each system has them: the read-only
// attribute, two names that differ only in letter case, and a folder that takes them for one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "support/RealFaults.h"

namespace tarvex::test {

// The read-only attribute on Windows; elsewhere no write bit, which is how FAT's attribute and
// Wine's show there.
void SetReadOnly(const std::string& path, bool readOnly);
bool IsReadOnly(const std::string& path);

// Writes the file `path` beside one whose name differs only in letter case, as a folder that
// tells letter case apart holds both (Linux's folders, NTFS's case-sensitive ones). Under Wine,
// which takes every name without regard to case, the file is made from the Linux side. Why it
// cannot be made here; nothing when it was.
std::optional<std::string> WriteCaseTwin(const std::string& path, std::string_view bytes);

// An empty folder (made when missing) that takes names differing only in letter case for one
// name, for the life of the object: on Windows any folder; elsewhere a FatCard mounted on it.
// ready() says whether it is, reason() why not.
class CaseBlindFolder {
public:
    explicit CaseBlindFolder(std::string folder);
    ~CaseBlindFolder();
    CaseBlindFolder(const CaseBlindFolder&) = delete;
    CaseBlindFolder& operator=(const CaseBlindFolder&) = delete;

    bool ready() const { return ready_; }
    const std::string& reason() const { return reason_; }

private:
    std::string folder_;
    std::optional<FatCard> card_;
    bool ready_ = false;
    std::string reason_;
};

}  // namespace tarvex::test
