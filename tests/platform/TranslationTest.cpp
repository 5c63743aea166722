// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <locale.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/MessageCatalogue.h"
#include "platform/SystemReasons.h"
#include "platform/Translation.h"

namespace tarvex::test {
namespace {

using Strings = std::vector<std::string>;

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
// which MessageCatalogue::Read refuses, so a missing fixture fails the tests below at their first
// ASSERT_TRUE.
std::string ReadBytes(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// LC_ALL goes before LC_MESSAGES and that before LANG. LANGUAGE then replaces the result by its
// own list, but only if that locale is neither empty nor C or POSIX. "fr:de::en" is split at the
// colons and its empty entry dropped, and an empty LANGUAGE counts as unset.
TEST(LanguagesFromVariables, ReadsTheVariablesAsGettextDoes) {
    const struct {
        std::map<std::string, std::string> variables;
        Strings languages;
    } cases[] = {
        {{}, {}},
        {{{"LANG", "de_DE.UTF-8"}}, {"de_DE.UTF-8"}},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "de_AT"}}, {"de_AT"}},
        {{{"LC_MESSAGES", "de_AT"}, {"LC_ALL", "fr_FR"}}, {"fr_FR"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr:de::en"}}, {"fr", "de", "en"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", ""}}, {"de_DE.UTF-8"}},
        // Under the C locale LANGUAGE counts for nothing.
        {{{"LANG", "C"}, {"LANGUAGE", "de"}}, {}},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}}, {}},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "POSIX"}, {"LANGUAGE", "de"}}, {}},
        {{{"LANG", ""}, {"LANGUAGE", "de"}}, {}},
    };
    for (const auto& c : cases) {
        // The lookup stands in for getenv, with null for an unset variable, so that no test
        // depends on the real environment. The pointers stay valid because the table outlives the
        // call.
        const Strings languages = LanguagesFromVariables([&](const char* name) -> const char* {
            const auto found = c.variables.find(name);
            return found == c.variables.end() ? nullptr : found->second.c_str();
        });
        EXPECT_EQ(languages, c.languages) << testing::PrintToString(c.variables);
    }
}

// The built-in German catalogue by the user's choice of languages; English for English and
// for every language without a catalogue.
TEST(Tr, SpeaksTheFirstLanguageThatHasACatalogue) {
    // An empty language stands for the built-in English. A territory or modifier does not hinder
    // the match, so "de_AT@euro" finds "de". English ends the search although it has no catalogue:
    // "en_GB" before "de" gives English, while "fr" before "de_CH" is passed over.
    const struct {
        Strings languages;
        std::string language;
        std::string help;
    } cases[] = {
        {{"de_DE.UTF-8"}, "de", "zeigt diesen Text"},
        {{"de_AT@euro"}, "de", "zeigt diesen Text"},
        {{"de"}, "de", "zeigt diesen Text"},
        {{"fr", "de_CH"}, "de", "zeigt diesen Text"},
        {{"en_GB", "de"}, "", "show this text"},
        {{"ja_JP.UTF-8"}, "", "show this text"},
        {{"C"}, "", "show this text"},
        {{}, "", "show this text"},
    };
    for (const auto& c : cases) {
        UseLanguages(c.languages);
        EXPECT_EQ(TextLanguage(), c.language) << testing::PrintToString(c.languages);
        EXPECT_STREQ(Tr("show this text"), c.help.c_str()) << testing::PrintToString(c.languages);
        // A text without a translation comes back as it is, in German too.
        EXPECT_STREQ(Tr("a text that no catalogue has"), "a text that no catalogue has");
    }
    // The chosen language outlives a test, so English is set again for those that follow.
    UseLanguages({"en"});
}

// The catalogue's originals for the system's reasons are the C library's English words, so that
// an English line keeps them byte for byte and a German one finds each of them.
TEST(SystemReasons, AreTheCLibrarysEnglishWordsAndAllInGerman) {
    // The C locale gives the English words whatever locale the machine runs in.
    const locale_t english = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    ASSERT_NE(english, locale_t{});
    for (const SystemReason* reason = SystemReasonsBegin(); reason != SystemReasonsEnd();
         ++reason) {
        EXPECT_STREQ(reason->english, ::strerror_l(static_cast<int>(reason->code), english));
        UseLanguages({"en"});
        // English yields no translation at all, not a copy of the original.
        EXPECT_EQ(TranslatedSystemReason(reason->code), std::nullopt) << reason->english;
        UseLanguages({"de"});
        const std::optional<std::string> german = TranslatedSystemReason(reason->code);
        // A German text equal to the English one counts as missing.
        EXPECT_TRUE(german && *german != reason->english) << reason->english;
    }
    ::freelocale(english);
    UseLanguages({"en"});
}

// The pattern is read once and inserted values are not searched again, so the value "%2" stays
// "%2" in the result. "%%" gives one percent sign, while a number without a value, an unknown
// letter and a lone "%" stay as written.
TEST(Fill, PutsTheValuesWhereThePatternNamesThem) {
    EXPECT_EQ(Fill("could not move %1 to %2: %3", {"a", "b", "c"}), "could not move a to b: c");
    EXPECT_EQ(Fill("%2 ← %1", {"a", "b"}), "b ← a");
    EXPECT_EQ(Fill("100%% of %1, %3 and %x", {"%2", "b"}), "100% of %2, %3 and %x");
    EXPECT_EQ(Fill("%", {}), "%");
}

TEST(EvaluatePlural, ComputesTheRulesOfTheLanguages) {
    // For 22, n%10 is 2 and n%100 is at least 20, which gives form 1. For 12 and 112, n%10 is 2 as
    // well, but n%100 is 12, neither below 10 nor from 20 up, which gives form 2.
    const char* polish = "(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)";
    const struct {
        const char* rule;
        unsigned long count;
        std::optional<unsigned long> form;
    } cases[] = {
        {"n != 1", 0, 1},
        {"n != 1", 1, 0},
        {"(n != 1)", 2, 1},
        {"0", 7, 0},
        {"n > 1", 1, 0},
        {"n>1", 2, 1},
        {polish, 1, 0},
        {polish, 3, 1},
        {polish, 5, 2},
        {polish, 12, 2},
        {polish, 22, 1},
        {polish, 112, 2},
        {"!(n <= 1)", 1, 0},
        {"n % 0", 3, std::nullopt},
        {"n +", 1, std::nullopt},
        {"(n", 1, std::nullopt},
        {"n ? 1", 1, std::nullopt},
        {"m", 1, std::nullopt},
    };
    // A rule that cannot be parsed, names another variable or divides by zero gives no form
    // instead of a wrong one.
    for (const auto& c : cases)
        EXPECT_EQ(EvaluatePlural(c.rule, c.count), c.form) << c.rule << " for " << c.count;
}

// The fixture compiled in both byte orders, as msgfmt writes them on either kind of machine.
TEST(MessageCatalogue, ReadsMsgfmtsFilesOfBothByteOrders) {
    for (const char* path : {FIXTURE_LITTLE_ENDIAN, FIXTURE_BIG_ENDIAN}) {
        const std::string bytes = ReadBytes(path);
        const std::optional<MessageCatalogue> catalogue = MessageCatalogue::Read(bytes);
        // The lines below dereference the catalogue, so the test must end here without one.
        ASSERT_TRUE(catalogue) << path;
        EXPECT_STREQ(catalogue->Find("file"), "plik");
        EXPECT_EQ(catalogue->Find("Open"), nullptr);
        // Gettext joins a context to its text with the byte 04. "Open" exists only in the context
        // "button", so the bare text above finds nothing.
        EXPECT_STREQ(catalogue->Find("button\x04Open"), "Otwórz");
        EXPECT_EQ(catalogue->Find("absent"), nullptr);
        // The fixture has three Polish forms, and 22 takes the same one as 2. The pattern comes
        // back with its %1 still unfilled.
        const std::pair<unsigned long, const char*> forms[] = {
            {1, "%1 plik"}, {2, "%1 pliki"}, {5, "%1 plików"}, {22, "%1 pliki"}};
        for (const auto& [count, form] : forms)
            EXPECT_STREQ(catalogue->FindPlural("%1 file", count), form) << count;
    }
}

TEST(MessageCatalogue, RefusesBytesThatAreNoWholeCatalogue) {
    const std::string whole = ReadBytes(FIXTURE_LITTLE_ENDIAN);
    // The uncut file must be readable, or the refusals below would prove nothing about the cuts.
    ASSERT_TRUE(MessageCatalogue::Read(whole));
    EXPECT_FALSE(MessageCatalogue::Read(""));
    EXPECT_FALSE(MessageCatalogue::Read("not a catalogue at all"));
    // Cut anywhere before its last string's end, a table points past the end.
    for (std::size_t size : {std::size_t{4}, std::size_t{20}, whole.size() / 2, whole.size() - 1})
        EXPECT_FALSE(MessageCatalogue::Read(whole.substr(0, size))) << size;
}

}  // namespace
}  // namespace tarvex::test
