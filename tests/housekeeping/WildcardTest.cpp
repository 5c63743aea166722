// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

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

TEST(WildcardSet, IsEmptyOnlyWithoutAnyPattern) {
    EXPECT_TRUE(WildcardSet("").Empty());
    EXPECT_TRUE(WildcardSet(" ;\t; ").Empty());
    EXPECT_FALSE(WildcardSet(" ; *.inf").Empty());
}

}  // namespace
}  // namespace tarvex::test
