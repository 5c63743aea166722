// SPDX-License-Identifier: GPL-3.0-or-later
// What each system's file operations tell the shared ones of a folder entry; no other layer
// includes it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tarvex {

// The file found under a path, links unfollowed: which file it is (device and number), and a
// stamp of what it holds (size, times to the system's tick).
struct EntryFacts {
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    std::uint64_t size = 0;
    std::int64_t written = 0;
    std::int64_t changed = 0;

    bool SameStamp(const EntryFacts& other) const {
        return size == other.size && written == other.written && changed == other.changed;
    }
};

// Nothing when there is no entry under the path.
std::optional<EntryFacts> FactsOf(const std::string& path);

}  // namespace tarvex
