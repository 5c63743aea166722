// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>
#include <unordered_map>

namespace tarvex {

// One language's texts as msgfmt compiles a translator's .po file (a GNU .mo file), read from
// bytes that outlive it: the catalogues built into the program. Every text it returns points
// into those bytes and ends with a NUL.
class MessageCatalogue {
public:
    // The catalogue in `bytes`, or nothing when they are no .mo file of either byte order or
    // a table points outside them.
    static std::optional<MessageCatalogue> Read(std::string_view bytes);

    // The translation of `key` (a context, "\x04" and the text, for a text with a context), or
    // nullptr when the catalogue has none.
    const char* Find(std::string_view key) const;
    // The form for `count` of the text whose singular is `key`, by the catalogue's plural rule;
    // nullptr when it has none.
    const char* FindPlural(std::string_view key, unsigned long count) const;

private:
    // The original's first text (its singular) -> every form of the translation, NUL between.
    std::unordered_map<std::string_view, std::string_view> entries_;
    // The header's "plural=" expression, English's when the header has none.
    std::string_view plural_ = "n != 1";
};

// The value of a gettext plural expression (C's operators on the count n) for `count`;
// nothing when the expression is malformed.
std::optional<unsigned long> EvaluatePlural(std::string_view expression, unsigned long count);

}  // namespace tarvex
