// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MessageCatalogue.h"

#include <cstdint>

namespace tarvex {
namespace {

// Turns the bytes of a .mo file into a map of texts and picks the plural form for a count. Read
// checks the header words, then walks the two descriptor tables in step, taking the plural rule
// from the entry whose original is empty and mapping the other originals to their translations.
// FindPlural runs that rule through EvaluatePlural, whose parser computes the number while it
// reads, and steps over that many NULs in the translation. The bounds and NUL checks made while
// reading let the lookups return plain pointers.
constexpr std::uint32_t kMagic = 0x950412de;
// What a file of the other byte order starts with: its bytes 95 04 12 de, read lowest first, give
// 0xde120495.
constexpr std::uint32_t kSwappedMagic = 0xde120495;

// A 32-bit word of the file at `offset`, in the file's byte order.
std::optional<std::uint32_t> WordAt(std::string_view bytes, std::uint64_t offset, bool swapped) {
    if (offset + 4 > bytes.size()) return std::nullopt;
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i) {
        // The most significant byte goes in first: byte 3 down to 0 for a little-endian file, 0 up
        // to 3 for a swapped one, whatever the machine's own order.
        const auto byte = static_cast<unsigned char>(bytes[offset + (swapped ? i : 3 - i)]);
        word = (word << 8) | byte;
    }
    return word;
}

// The string that descriptor `index` of the table at `table` describes, without its NUL; the
// NUL itself must be there, as callers hand the texts on as C strings.
std::optional<std::string_view> StringAt(std::string_view bytes, std::uint32_t table,
                                         std::uint32_t index, bool swapped) {
    // Computed in 64 bits, so a large table offset or index cannot wrap round to a place inside
    // the bytes.
    const std::uint64_t descriptor = table + std::uint64_t{8} * index;
    const auto length = WordAt(bytes, descriptor, swapped);
    const auto offset = WordAt(bytes, descriptor + 4, swapped);
    // With offset 100 and length 5 the NUL is byte 105, so at least 106 bytes are needed: hence >=
    // and not >.
    if (!length || !offset || std::uint64_t{*offset} + *length >= bytes.size() ||
        bytes[*offset + *length] != '\0')
        return std::nullopt;
    return bytes.substr(*offset, *length);
}

// The value of a header field ("Plural-Forms: ...\n") of the catalogue's header.
std::string_view HeaderField(std::string_view header, std::string_view name) {
    for (std::size_t start = 0; start < header.size();) {
        // The last line may lack its newline; its end is then the header's size, and the step past
        // it ends the loop.
        const std::size_t end = std::min(header.find('\n', start), header.size());
        const std::string_view line = header.substr(start, end - start);
        if (line.starts_with(name) && line.substr(name.size()).starts_with(':')) {
            std::string_view value = line.substr(name.size() + 1);
            while (value.starts_with(' ')) value.remove_prefix(1);
            return value;
        }
        start = end + 1;
    }
    return {};
}

// A recursive descent over a plural expression, C's precedence, evaluating as it reads.
class PluralParser {
public:
    PluralParser(std::string_view text, unsigned long n) : text_(text), n_(n) {}

    std::optional<unsigned long> Whole() {
        const unsigned long value = Conditional();
        Skip();
        // Text left over is an error too: "n 1" stops before the 1.
        if (failed_ || !text_.empty()) return std::nullopt;
        return value;
    }

private:
    void Skip() {
        while (!text_.empty() && (text_[0] == ' ' || text_[0] == '\t' || text_[0] == '\n'))
            text_.remove_prefix(1);
    }
    // Consumes `token` if it comes next. Leading space goes even when it does not, so callers can
    // try one token after another.
    bool Take(std::string_view token) {
        Skip();
        // "<" is not the start of "<=", nor "!" of "!=".
        if (!text_.starts_with(token)) return false;
        if (token.size() == 1 && text_.size() > 1 && text_[1] == '=' &&
            (token == "<" || token == ">" || token == "!" || token == "="))
            return false;
        text_.remove_prefix(token.size());
        return true;
    }

    // Both branches are read whatever the condition, as reading is what moves past them. The last
    // branch may be another conditional: for n = 5, "n==1 ? 0 : n>2 ? 1 : 2" gives 1.
    unsigned long Conditional() {
        const unsigned long condition = Or();
        if (!Take("?")) return condition;
        const unsigned long yes = Conditional();
        if (!Take(":")) failed_ = true;
        const unsigned long no = Conditional();
        return condition != 0 ? yes : no;
    }
    // The right operand is called before the value is tested; the other way round, || would skip
    // the call and leave its text unread. And() keeps the same order.
    unsigned long Or() {
        unsigned long value = And();
        while (Take("||")) value = (And() != 0) || value != 0;
        return value;
    }
    unsigned long And() {
        unsigned long value = Equality();
        while (Take("&&")) value = (Equality() != 0) && value != 0;
        return value;
    }
    unsigned long Equality() {
        unsigned long value = Relation();
        for (;;) {
            if (Take("=="))
                value = value == Relation();
            else if (Take("!="))
                value = value != Relation();
            else
                return value;
        }
    }
    // Groups from the left, as C does: "3 > 2 > 1" becomes 1 > 1, which is 0.
    unsigned long Relation() {
        unsigned long value = Sum();
        for (;;) {
            if (Take("<="))
                value = value <= Sum();
            else if (Take(">="))
                value = value >= Sum();
            else if (Take("<"))
                value = value < Sum();
            else if (Take(">"))
                value = value > Sum();
            else
                return value;
        }
    }
    unsigned long Sum() {
        unsigned long value = Product();
        for (;;) {
            if (Take("+"))
                value += Product();
            else if (Take("-"))
                value -= Product();
            else
                return value;
        }
    }
    unsigned long Product() {
        unsigned long value = Unary();
        for (;;) {
            const bool times = Take("*");
            const bool divided = !times && Take("/");
            const bool remainder = !times && !divided && Take("%");
            if (!times && !divided && !remainder) return value;
            const unsigned long right = Unary();
            if (times) {
                value *= right;
            } else if (right == 0) {
                // Noted rather than divided by; Whole() then gives no value, whatever the rest of
                // the text.
                failed_ = true;
                return 0;
            } else {
                value = divided ? value / right : value % right;
            }
        }
    }
    unsigned long Unary() {
        if (Take("!")) return Unary() == 0;
        Skip();
        if (Take("(")) {
            const unsigned long value = Conditional();
            if (!Take(")")) failed_ = true;
            return value;
        }
        if (Take("n")) return n_;
        if (text_.empty() || text_[0] < '0' || text_[0] > '9') {
            failed_ = true;
            return 0;
        }
        unsigned long value = 0;
        while (!text_.empty() && text_[0] >= '0' && text_[0] <= '9') {
            value = value * 10 + static_cast<unsigned long>(text_[0] - '0');
            text_.remove_prefix(1);
        }
        return value;
    }

    std::string_view text_;
    unsigned long n_;
    bool failed_ = false;
};

}  // namespace

std::optional<unsigned long> EvaluatePlural(std::string_view expression, unsigned long count) {
    return PluralParser(expression, count).Whole();
}

std::optional<MessageCatalogue> MessageCatalogue::Read(std::string_view bytes) {
    const auto magic = WordAt(bytes, 0, false);
    if (!magic || (*magic != kMagic && *magic != kSwappedMagic)) return std::nullopt;
    // The first word was read as little-endian; its value settles the order for all later words.
    const bool swapped = *magic == kSwappedMagic;
    const auto revision = WordAt(bytes, 4, swapped);
    const auto count = WordAt(bytes, 8, swapped);
    const auto originals = WordAt(bytes, 12, swapped);
    const auto translations = WordAt(bytes, 16, swapped);
    // Minor revisions add tables this reader does not need; a major one would change the file.
    if (!revision || (*revision >> 16) != 0 || !count || !originals || !translations)
        return std::nullopt;
    MessageCatalogue catalogue;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto original = StringAt(bytes, *originals, i, swapped);
        const auto translation = StringAt(bytes, *translations, i, swapped);
        if (!original || !translation) return std::nullopt;
        // The header entry only supplies the plural rule and is not stored, so Find("") gives
        // nullptr.
        if (original->empty()) {
            std::string_view plural = HeaderField(*translation, "Plural-Forms");
            // "nplurals=2; plural=n != 1;" matches only at the second field, since an "s" follows
            // "plural" in the first. The rule ends before the semicolon, or with the line if there
            // is none.
            if (const std::size_t at = plural.find("plural="); at != std::string_view::npos) {
                plural.remove_prefix(at + 7);
                catalogue.plural_ = plural.substr(0, plural.find(';'));
            }
            continue;
        }
        // For "file\0files" the key is "file"; the translation keeps all its forms. A repeated key
        // keeps its first translation.
        catalogue.entries_.emplace(original->substr(0, original->find('\0')), *translation);
    }
    return catalogue;
}

const char* MessageCatalogue::Find(std::string_view key) const {
    const auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : found->second.data();
}

const char* MessageCatalogue::FindPlural(std::string_view key, unsigned long count) const {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return nullptr;
    // A rule that cannot be evaluated falls back to form 0 for one and form 1 for other counts.
    unsigned long form = EvaluatePlural(plural_, count).value_or(count == 1 ? 0 : 1);
    std::string_view forms = found->second;
    for (; form > 0; --form) {
        const std::size_t end = forms.find('\0');
        // A catalogue with fewer forms than its rule names gives none.
        if (end == std::string_view::npos) return nullptr;
        // For "Datei\0Dateien" and form 1, the NUL is at 5, so six bytes go and "Dateien" is left.
        forms.remove_prefix(end + 1);
    }
    return forms.data();
}

}  // namespace tarvex
