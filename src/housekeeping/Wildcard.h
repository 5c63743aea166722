// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvex {

// A file pattern text such as "*.7*;*.p*;*.err;*.cor", compiled once and then matched
// against many names.
//   - ";" separates patterns; blanks around each pattern are not part of it;
//   - "*" stands for any run of characters, "?" for exactly one character (a UTF-8
//     sequence counts as one character);
//   - letter case is ignored for ASCII letters; other bytes must match exactly;
//   - a pattern that ends in ".*" also matches the names its part before ".*" matches, so
//     "*.*" matches every name and "read.*" matches "read" as well as "read.me".
// A text that holds no pattern (empty, or only ";" and blanks) matches no name.
class WildcardSet {
public:
    explicit WildcardSet(std::string_view patternText);

    bool Matches(std::string_view name) const;
    bool Empty() const { return patterns_.empty(); }

private:
    struct Pattern {
        std::string text;  // ASCII letters folded to lower case
        // Only ASCII and no "?": literal runs between stars, matched without backtracking.
        bool literalRuns = false;
        bool star = false;
        std::string head;  // the run before the first star and the one after the last
        std::string tail;
        std::vector<std::string> middle;  // the runs between, empty ones left out
    };
    void Add(std::string text);
    static bool MatchLiteralRuns(const Pattern& pattern, std::string_view name);

    // Each pattern, and for one that ends in ".*" also its part before that.
    std::vector<Pattern> patterns_;
};

}  // namespace tarvex
