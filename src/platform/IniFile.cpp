// SPDX-License-Identifier: GPL-3.0-or-later
// The profile functions over IniDocument: read the whole file, look up or edit, and write
// the whole file back atomically.
#include "platform/IniFile.h"

#include "platform/FileSystem.h"
#include "platform/IniDocument.h"
#include "platform/SystemFiles.h"
#include "platform/TextKinds.h"

namespace tarvex {
namespace {

// What the 100-byte buffer of the Windows function holds: 99 bytes and the terminator.
std::string CutToValueMax(std::string value) {
    if (value.size() > kIniValueMax) value.resize(kIniValueMax);
    return value;
}

// The file holds the system's bytes, the program asks and is answered in its own text.
std::string InFile(const std::string& text) {
    return ToSystemBytes(text).bytes();
}

}  // namespace

IniSnapshot::IniSnapshot(const std::string& path, const FileSystem& files) {
    std::string bytes;
    if (files.ReadRegularFile(path, &bytes, kIniFileMaxBytes + 1) &&
        bytes.size() <= kIniFileMaxBytes)
        document_.emplace(bytes);
}

std::string IniSnapshot::ReadString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue) const {
    if (!document_) return CutToValueMax(defaultValue);
    const std::optional<std::string> value = document_->Value(InFile(section), InFile(key));
    // The cut counts the file's bytes, as the system's function does.
    return value ? FromSystemBytes(SystemBytes(CutToValueMax(*value))).bytes()
                 : CutToValueMax(defaultValue);
}

std::string ReadIniString(const std::string& section, const std::string& key,
                          const std::string& defaultValue, const std::string& path) {
    return IniSnapshot(path).ReadString(section, key, defaultValue);
}

FileStatus WriteIniString(const std::string& section, const std::string& key,
                          const std::string& value, const std::string& path) {
    return WriteIniStrings({{section, key, value}}, path);
}

FileStatus WriteIniStrings(const std::vector<IniEntry>& entries, const std::string& path) {
    std::string bytes;
    // Something there that cannot be read (a folder, a pipe, a file without read permission)
    // must not be replaced by a file holding only these keys.
    if (const FileStatus read = ReadRegularFile(path, &bytes); !read && PathExists(path))
        return read;
    IniDocument document(bytes);
    for (const IniEntry& entry : entries)
        document.SetValue(InFile(entry.section), InFile(entry.key), InFile(entry.value));
    return ReplaceFileAtomically(path, document.Bytes());
}

}  // namespace tarvex
