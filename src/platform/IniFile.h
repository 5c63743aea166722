// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/IniDocument.h"

namespace tarvex {

// The longest value ReadIniString returns, in bytes; longer values are cut.
inline constexpr std::size_t kIniValueMax = 99;

// The value of `key` in `section` of the INI file at `path`, or `defaultValue` when the
// file, the section or the key is missing, cut to kIniValueMax bytes. Never fails; a file
// that cannot be read, or is larger than kIniFileMaxBytes, counts as missing. The syntax is
// described in IniDocument.h.
std::string ReadIniString(const std::string& section, const std::string& key,
                          const std::string& defaultValue, const std::string& path);

// A settings file is small text; a larger file reads as one that cannot be read.
inline constexpr std::uint64_t kIniFileMaxBytes = 1024 * 1024;

// One reading of an INI file, for keys that must all come from the same version of it: an
// editor that replaces the file meanwhile gives all old values or all new ones, never a mix.
class IniSnapshot {
public:
    // Read through `files`.
    explicit IniSnapshot(const std::string& path, const FileSystem& files = SystemFiles());
    // ReadIniString on the version that was read.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;

private:
    std::optional<IniDocument> document_;  // nothing when the file could not be read
};

// Sets `key` in `section` of the INI file at `path` to `value`, keeping every other byte of
// the file; creates the key, the section or the file as needed. The file is replaced
// atomically; a failure, with the file left as it was, when it cannot be written.
FileStatus WriteIniString(const std::string& section, const std::string& key,
                          const std::string& value, const std::string& path);

// One key for WriteIniStrings.
struct IniEntry {
    std::string section;
    std::string key;
    std::string value;
};

// Sets several keys as WriteIniString sets one, in order, with a single replacement of the
// file: afterwards the file holds all of them or, when it cannot be written (a failure), none,
// even when the program dies half-way.
FileStatus WriteIniStrings(const std::vector<IniEntry>& entries, const std::string& path);

}  // namespace tarvex
