// SPDX-License-Identifier: GPL-3.0-or-later
#include "housekeeping/Wildcard.h"

#include <cstring>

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

// Whether `name` holds `run` at `at`, letter case aside (`run` is folded).
bool RunAt(std::string_view run, std::string_view name, std::size_t at) {
    for (std::size_t i = 0; i < run.size(); ++i)
        if (FoldAscii(name[at + i]) != run[i]) return false;
    return true;
}

// The first place at or after `from` where `run` lies wholly before `end`, letter case aside;
// npos when there is none. A run that starts with a byte without case (".7" in "*.7*") is
// looked for by that byte alone first.
std::size_t FindRun(std::string_view run, std::string_view name, std::size_t from,
                    std::size_t end) {
    const char first = run[0];
    const bool caseless = UpperAscii(first) == first;  // the run is folded: no upper case
    while (from + run.size() <= end) {
        if (caseless) {
            const void* found = std::memchr(name.data() + from, first, end - run.size() + 1 - from);
            if (found == nullptr) return std::string_view::npos;
            from = static_cast<std::size_t>(static_cast<const char*>(found) - name.data());
        }
        if (RunAt(run, name, from)) return from;
        ++from;
    }
    return std::string_view::npos;
}

bool IsLiteralRuns(std::string_view pattern) {
    for (const char c : pattern)
        if (c == '?' || static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

void WildcardSet::Add(std::string text) {
    Pattern pattern;
    pattern.literalRuns = IsLiteralRuns(text);
    const std::string_view view = text;
    const std::size_t firstStar = view.find('*');
    pattern.star = firstStar != std::string_view::npos;
    if (pattern.literalRuns && pattern.star) {
        const std::size_t lastStar = view.rfind('*');
        pattern.head = view.substr(0, firstStar);
        pattern.tail = view.substr(lastStar + 1);
        for (std::size_t p = firstStar + 1; p < lastStar;) {
            const std::size_t star = view.find('*', p);
            if (star > p) pattern.middle.emplace_back(view.substr(p, star - p));
            p = star + 1;
        }
    }
    pattern.text = std::move(text);
    patterns_.push_back(std::move(pattern));
}

// MatchOne for a pattern of ASCII literal runs between stars, in one pass: the first run must
// start the name, the last must end it, and each run between takes its first place after the
// one before, which leaves the most room for the rest. As every run starts with an ASCII
// byte, it can only start where a character starts, as MatchOne's stars step.
bool WildcardSet::MatchLiteralRuns(const Pattern& pattern, std::string_view name) {
    if (!pattern.star) return pattern.text.size() == name.size() && RunAt(pattern.text, name, 0);
    const std::string& head = pattern.head;
    const std::string& tail = pattern.tail;
    if (name.size() < head.size() + tail.size() || !RunAt(head, name, 0) ||
        !RunAt(tail, name, name.size() - tail.size()))
        return false;
    std::size_t from = head.size();
    const std::size_t end = name.size() - tail.size();
    for (const std::string& run : pattern.middle) {
        from = FindRun(run, name, from, end);
        if (from == std::string_view::npos) return false;
        from += run.size();
    }
    return true;
}

WildcardSet::WildcardSet(std::string_view patternText) {
    while (true) {
        const std::size_t semicolon = patternText.find(';');
        std::string_view piece = patternText.substr(0, semicolon);
        while (!piece.empty() && IsBlank(piece.front())) piece.remove_prefix(1);
        while (!piece.empty() && IsBlank(piece.back())) piece.remove_suffix(1);
        if (!piece.empty()) {
            Add(LowerAscii(piece));
            // "name.*" also takes a name without an extension.
            if (piece.size() >= 2 && piece.ends_with(".*"))
                Add(LowerAscii(piece.substr(0, piece.size() - 2)));
        }
        if (semicolon == std::string_view::npos) break;
        patternText.remove_prefix(semicolon + 1);
    }
}

bool WildcardSet::Matches(std::string_view name) const {
    for (const Pattern& pattern : patterns_) {
        if (pattern.literalRuns ? MatchLiteralRuns(pattern, name) : MatchOne(pattern.text, name))
            return true;
    }
    return false;
}

}  // namespace tarvex
