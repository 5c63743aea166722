// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "housekeeping/Wildcard.h"

namespace tarvex::test {
namespace {

struct MatchCase {
    const char* pattern;
    const char* name;
    bool matches;
};

TEST(WildcardSet, MatchesByTheRulesOfFilePatterns) {
    const MatchCase cases[] = {
        // The default patterns of undecoded parts.
        {"*.7*;*.p*;*.err;*.cor", "a.7pl", true},
        {"*.7*;*.p*;*.err;*.cor", "a.p01", true},
        {"*.7*;*.p*;*.err;*.cor", "b.err", true},
        {"*.7*;*.p*;*.err;*.cor", "b.cor", true},
        {"*.7*;*.p*;*.err;*.cor", "a.txt", false},
        {"*.7*;*.p*;*.err;*.cor", "b.errx", false},
        {"*.7*;*.p*;*.err;*.cor", "berr", false},
        // Letter case is ignored, on either side.
        {"*.7*;*.p*;*.err;*.cor", "A.7PL", true},
        {"*.ZIP", "archive.zip", true},
        // Only ASCII letters have a case; other bytes must be equal.
        {"*.\xC3\xA4", "x.\xC3\x84", false},
        {"*.\xC3\xA4", "x.\xC3\xA4", true},
        // "*.*" takes every name, with or without an extension; "name.*" takes "name".
        {"*.*", "README", true},
        {"*.*", "a.b.c", true},
        {"read.*", "read", true},
        {"read.*", "read.me", true},
        {"read.*", "reader", false},
        // "?" is exactly one character, a UTF-8 sequence included.
        {"?.txt", "a.txt", true},
        {"?.txt", "ab.txt", false},
        {"?.txt", ".txt", false},
        {"?.txt", "\xC3\xA9.txt", true},
        {"a?c", "ac", false},
        // "*" takes any run, the empty one included, and gives back what the rest needs.
        {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "abcb", false},
        {"*ab", "aab", true},
        {"ab*", "ab", true},
        {"*", "anything at all", true},
        // Blanks around a pattern are not part of it; empty pieces are skipped.
        {" *.inf ; *.txt ", "x.txt", true},
        {" *.inf ; *.txt ", "x.inf", true},
        {";;*.inf;", "x.inf", true},
        // A text without a pattern matches nothing.
        {"", "a.txt", false},
        {" ; ;", "a.txt", false},
    };
    for (const MatchCase& c : cases) {
        EXPECT_EQ(WildcardSet(c.pattern).Matches(c.name), c.matches)
            << "pattern \"" << c.pattern << "\", name \"" << c.name << "\"";
    }
}

// The rules of WildcardSet, word for word and without any shortcut: slow, and plainly right.
bool ByTheRules(std::string_view pattern, std::string_view name) {
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    const auto characterEnd = [&name](std::size_t at) {
        ++at;
        while (at < name.size() && (static_cast<unsigned char>(name[at]) & 0xC0) == 0x80) ++at;
        return at;
    };
    if (pattern.empty()) return name.empty();
    if (pattern[0] == '*') {
        for (std::size_t at = 0;; at = characterEnd(at)) {
            if (ByTheRules(pattern.substr(1), name.substr(at))) return true;
            if (at >= name.size()) return false;
        }
    }
    if (name.empty()) return false;
    if (pattern[0] == '?') return ByTheRules(pattern.substr(1), name.substr(characterEnd(0)));
    return fold(pattern[0]) == fold(name[0]) && ByTheRules(pattern.substr(1), name.substr(1));
}

// Patterns of stars and letters take a quicker road than those with "?" or bytes above
// ASCII; every road must give the rules' answer, also where a star must give back.
TEST(WildcardSet, AgreesWithTheRulesOnManyPatternsAndNames) {
    // Whole UTF-8 characters only: a pattern that splits a character is not a case here.
    const std::string_view patternPieces[] = {"a", "B", "b", "*", "*", ".", "?", "\xC3\xA9"};
    const std::string_view namePieces[] = {"a", "B", "b", ".", "\xC3\xA9", "\xC3\x89"};
    std::mt19937 random(17);
    const auto text = [&random](auto& pieces, std::size_t longest) {
        std::string result;
        for (std::size_t n = random() % (longest + 1); n > 0; --n)
            result += pieces[random() % std::size(pieces)];
        return result;
    };
    for (int round = 0; round < 50000; ++round) {
        const std::string pattern = text(patternPieces, 7);
        const std::string name = text(namePieces, 8);
        if (name.empty()) continue;
        const bool dotStar = pattern.size() >= 2 && pattern.ends_with(".*");
        const bool expected =
            ByTheRules(pattern, name) ||
            (dotStar && ByTheRules(std::string_view(pattern).substr(0, pattern.size() - 2), name));
        ASSERT_EQ(WildcardSet(pattern).Matches(name), expected)
            << "pattern \"" << pattern << "\", name \"" << name << "\"";
    }
}

TEST(WildcardSet, IsEmptyOnlyWithoutAnyPattern) {
    EXPECT_TRUE(WildcardSet("").Empty());
    EXPECT_TRUE(WildcardSet(" ;\t; ").Empty());
    EXPECT_FALSE(WildcardSet(" ; *.inf").Empty());
}

}  // namespace
}  // namespace tarvex::test
