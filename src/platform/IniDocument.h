// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex {

// A profile (INI) file held as its lines, byte for byte, so that setting one key changes
// only that key's value and leaves every other byte as it was.
//
// How the bytes are read, after the Windows profile functions:
// - Lines end in CR LF, LF or a CR alone (a file saved with old Macintosh line ends, or a
//   stray CR: the profile functions end the line there too). A UTF-8 byte-order mark at the
//   very start is no part of the first line (and is written back unchanged).
// - A line whose first non-blank byte is "[" and that holds a "]" is a section line; its name
//   is what lies between the "[" and the first "]", blanks at both ends left out. A "[" line
//   without "]" is an ordinary line.
// - A line whose first non-blank byte is ";" is a comment. Any other line holding "=" is a key
//   line: the key is what lies before the first "=", the value what follows it, both without
//   blanks at their ends. Lines without "=" are no keys.
// - Section and key names match without regard to ASCII letter case. The first section of a
//   name counts, and in it the first key of a name; later duplicates are never looked at.
//   Lines before the first section line belong to no section.
class IniDocument {
public:
    explicit IniDocument(std::string_view bytes);

    // The key's value up to a NUL byte in it, without one pair of enclosing quotes ("..." or
    // '...'), not shortened; nothing when the section or the key is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

    // Sets the key's value to `value`, unchanged. An existing key keeps its line, spelling and
    // line end, only the value bytes change; a missing key becomes the line "key=value" after
    // the section's last key line; a missing section is appended at the end with the key.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);

    // The document as file content.
    std::string Bytes() const;

private:
    struct Line {
        std::string text;  // without its line end
        std::string end;   // "\r\n", "\n", "\r", or "" for a last line without one
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::size_t FindSection(std::string_view name) const;   // index of its line, or kNone
    std::size_t SectionEnd(std::size_t sectionLine) const;  // index after its last line
    std::size_t FindKey(std::size_t sectionLine, std::string_view key) const;
    void InsertLine(std::size_t index, std::string text);

    std::string byteOrderMark_;
    std::vector<Line> lines_;
};

}  // namespace tarvex
