// SPDX-License-Identifier: GPL-3.0-or-later
#include "housekeeping/Wildcard.h"

#include "platform/Ascii.h"

namespace tarvex {
namespace {

// The end of the character that starts at `pos`: one byte and the UTF-8 continuation
// bytes after it.
std::size_t CharacterEnd(std::string_view text, std::size_t pos) {
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
    return pos;
}

// Matches a folded pattern against a name. On a mismatch the last "*" takes one more
// character of the name and matching resumes after it; earlier stars never need to move.
bool MatchOne(std::string_view pattern, std::string_view name) {
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starPattern = std::string_view::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starPattern = ++p;
            starName = n;
        } else if (p < pattern.size() && pattern[p] == '?') {
            ++p;
            n = CharacterEnd(name, n);
        } else if (p < pattern.size() && pattern[p] == FoldAscii(name[n])) {
            ++p;
            ++n;
        } else if (starPattern != std::string_view::npos) {
            p = starPattern;
            starName = CharacterEnd(name, starName);
            n = starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

WildcardSet::WildcardSet(std::string_view patternText) {
    while (true) {
        const std::size_t semicolon = patternText.find(';');
        std::string_view piece = patternText.substr(0, semicolon);
        while (!piece.empty() && IsBlank(piece.front())) piece.remove_prefix(1);
        while (!piece.empty() && IsBlank(piece.back())) piece.remove_suffix(1);
        if (!piece.empty()) patterns_.push_back(LowerAscii(piece));
        if (semicolon == std::string_view::npos) break;
        patternText.remove_prefix(semicolon + 1);
    }
}

bool WildcardSet::Matches(std::string_view name) const {
    for (const std::string& pattern : patterns_) {
        if (MatchOne(pattern, name)) return true;
        // "name.*" also takes a name without an extension.
        const std::string_view view = pattern;
        if (view.size() >= 2 && view.ends_with(".*") &&
            MatchOne(view.substr(0, view.size() - 2), name))
            return true;
    }
    return false;
}

}  // namespace tarvex
