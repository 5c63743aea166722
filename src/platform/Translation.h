// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex {

// The program's texts for a person in the user's language. Every text the program shows or
// prints for a person goes through Tr (or TrIn, TrN) with its English words, which
// scripts/update-translations.sh collects into the catalogues in po/; the catalogues are built
// into the program. A text with no entry in the user's language stays English. Every text is
// the program's own UTF-8 text (Utf8Text, platform/TextKinds.h), converted only where it
// leaves the program (ErrorOutput::Tell, WriteText, a window). The report messages and the messages
// made from information files do not go through here: they stay English whatever the language.

// Marks a text for the catalogue where it is written (a table's entry) without translating it;
// Tr translates it where it is shown.
constexpr const char* TrMark(const char* english) {
    return english;
}
// `english` in the user's language; the pointer lives as long as the program.
const char* Tr(const char* english);
// The same for English words that say different things in different places: `context` tells
// them apart for the translator (the window or line they stand in).
const char* TrIn(const char* context, const char* english);
// The text for `count` things: `singular` or `plural` in English, the language's own form in
// its catalogue.
const char* TrN(const char* singular, const char* plural, unsigned long count);

// `pattern` with %1 to %9 replaced by `values` in their order, so that a translation may put
// them where its language wants them; "%%" is one "%". A number without a value stays.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values);

// The language the texts are in, as its catalogue is named ("de"); "" for English.
std::string TextLanguage();
// Chooses the texts' language from now on: the first of `languages` (names as the user's
// settings give them: "de_DE.UTF-8", "de") that has a catalogue or is English. The program
// chooses once from the user's settings on its first text; tests choose with this.
void UseLanguages(const std::vector<std::string>& languages);

// The user's languages, most wanted first, as gettext reads them from the variables that
// `variable` gives (nullptr for one not set): LANGUAGE's list unless the messages' locale
// (LC_ALL, else LC_MESSAGES, else LANG) is C or POSIX or not set, when English alone is meant.
std::vector<std::string> LanguagesFromVariables(
    const std::function<const char*(const char*)>& variable);
// The user's languages on this system: the variables as above on Linux; on Windows the same
// variables where they are set, else the user's display language.
std::vector<std::string> UserLanguages();

}  // namespace tarvex
