// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/IniDocument.h"

#include "platform/Ascii.h"

namespace tarvex {
namespace {

// Splits INI bytes into lines that each keep their own line end, looks values up by section and
// key, and edits them in place. Reading and setting share one path: FindSection gives the header's
// index, FindKey searches from there up to SectionEnd, and ParseKeyLine gives the byte range of
// the value. No parse result is stored, so an edit only has to keep lines_ right, and Bytes joins
// the lines up again behind the byte-order mark.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

std::size_t SkipBlanks(std::string_view text, std::size_t from) {
    while (from < text.size() && IsBlank(text[from])) ++from;
    return from;
}

// The end of `text` before [begin, end) with the blanks at its end left out.
std::size_t TrimBlanksBefore(std::string_view text, std::size_t begin, std::size_t end) {
    while (end > begin && IsBlank(text[end - 1])) --end;
    return end;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t begin = SkipBlanks(text, 0);
    // For text of blanks alone begin is already text.size(), and the trim stops there, so the
    // result is empty.
    return text.substr(begin, TrimBlanksBefore(text, begin, text.size()) - begin);
}

std::optional<std::string_view> SectionName(std::string_view line) {
    const std::size_t open = SkipBlanks(line, 0);
    if (open == line.size() || line[open] != '[') return std::nullopt;
    const std::size_t close = line.find(']', open + 1);
    if (close == std::string_view::npos) return std::nullopt;
    // "[]" gives an empty name, which is still a section line, unlike nullopt.
    return Trimmed(line.substr(open + 1, close - open - 1));
}

bool IsComment(std::string_view line) {
    const std::size_t first = SkipBlanks(line, 0);
    return first < line.size() && line[first] == ';';
}

// A key line split into its key and the byte range of its value.
struct KeyField {
    std::string_view key;
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
};

std::optional<KeyField> ParseKeyLine(std::string_view line) {
    // Must come before the search for "=": "; a=b" and "[a=b]" both hold one yet are no keys.
    // "[a=b" has no "]" and so is the key "[a".
    if (IsComment(line) || SectionName(line)) return std::nullopt;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    KeyField field;
    field.key = Trimmed(line.substr(0, equals));
    // Offsets count from the start of the line, so SetValue can replace just these bytes. In "
    // Name = a b " the value is [8, 11); in "k=" it is the empty range [2, 2), where a new value
    // is inserted.
    field.valueBegin = SkipBlanks(line, equals + 1);
    field.valueEnd = TrimBlanksBefore(line, field.valueBegin, line.size());
    return field;
}

std::string_view WithoutEnclosingQuotes(std::string_view value) {
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

IniDocument::IniDocument(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) {
        byteOrderMark_ = kByteOrderMark;
        bytes.remove_prefix(kByteOrderMark.size());
    }
    // As in Windows' profile functions a CR ends a line as an LF does, and CR LF is one end.
    while (!bytes.empty()) {
        // "a\r\n\nb" becomes "a" with CR LF, an empty line with LF, and "b" without an end. Input
        // that ends in a line end gets no extra empty line after it.
        const std::size_t end = bytes.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            lines_.push_back({std::string(bytes), ""});
            break;
        }
        const bool crlf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
        const std::size_t endSize = crlf ? 2 : 1;
        lines_.push_back(
            {std::string(bytes.substr(0, end)), std::string(bytes.substr(end, endSize))});
        bytes.remove_prefix(end + endSize);
    }
}

std::optional<std::string> IniDocument::Value(std::string_view section,
                                              std::string_view key) const {
    const std::size_t sectionLine = FindSection(section);
    if (sectionLine == kNone) return std::nullopt;
    const std::size_t keyLine = FindKey(sectionLine, key);
    if (keyLine == kNone) return std::nullopt;
    const std::string_view text = lines_[keyLine].text;
    // Cannot be empty: FindKey returns only lines that ParseKeyLine accepts.
    const KeyField field = *ParseKeyLine(text);
    std::string_view value = text.substr(field.valueBegin, field.valueEnd - field.valueBegin);
    // The system's functions hand a value on as a C string, which ends at a NUL byte; its
    // blanks and quotes are judged on what is left.
    if (const std::size_t nul = value.find('\0'); nul != std::string_view::npos)
        value = value.substr(0, TrimBlanksBefore(value, 0, nul));
    return std::string(WithoutEnclosingQuotes(value));
}

void IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    std::string keyLineText = std::string(key) + "=" + std::string(value);
    const std::size_t sectionLine = FindSection(section);
    if (sectionLine == kNone) {
        std::string header = "[";
        header.append(section).append("]");
        InsertLine(lines_.size(), std::move(header));
        // lines_.size() is read again here, so the key lands below the header just added.
        InsertLine(lines_.size(), std::move(keyLineText));
        return;
    }
    if (const std::size_t keyLine = FindKey(sectionLine, key); keyLine != kNone) {
        std::string& text = lines_[keyLine].text;
        const KeyField field = *ParseKeyLine(text);
        // The range includes enclosing quotes and whatever follows a NUL, so these go with the old
        // value. The replacement may move the text, after which field.key must not be used.
        text.replace(field.valueBegin, field.valueEnd - field.valueBegin, value);
        return;
    }
    // Starting at the header puts the key directly below it when the section has no keys.
    // Otherwise blank lines and comments after the last key stay below the new line.
    std::size_t lastKeyLine = sectionLine;
    const std::size_t end = SectionEnd(sectionLine);
    for (std::size_t i = sectionLine + 1; i < end; ++i)
        if (ParseKeyLine(lines_[i].text)) lastKeyLine = i;
    InsertLine(lastKeyLine + 1, std::move(keyLineText));
}

std::string IniDocument::Bytes() const {
    std::string bytes = byteOrderMark_;
    for (const Line& line : lines_) bytes.append(line.text).append(line.end);
    return bytes;
}

std::size_t IniDocument::FindSection(std::string_view name) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto found = SectionName(lines_[i].text);
        if (found && EqualIgnoringAsciiCase(*found, name)) return i;
    }
    return kNone;
}

std::size_t IniDocument::SectionEnd(std::size_t sectionLine) const {
    // Starts past the header, which would otherwise end its own section at once.
    std::size_t i = sectionLine + 1;
    while (i < lines_.size() && !SectionName(lines_[i].text)) ++i;
    return i;
}

std::size_t IniDocument::FindKey(std::size_t sectionLine, std::string_view key) const {
    const std::size_t end = SectionEnd(sectionLine);
    for (std::size_t i = sectionLine + 1; i < end; ++i) {
        const auto field = ParseKeyLine(lines_[i].text);
        if (field && EqualIgnoringAsciiCase(field->key, key)) return i;
    }
    return kNone;
}

void IniDocument::InsertLine(std::size_t index, std::string text) {
    // Only the file's last line can lack a line end; what follows it needs one between.
    if (index > 0 && lines_[index - 1].end.empty()) lines_[index - 1].end = kLineEnd;
    // Lines from index on move down by one, so indexes found earlier no longer hold for them.
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index),
                  Line{std::move(text), std::string(kLineEnd)});
}

}  // namespace tarvex
