// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Translation.h"

#include <atomic>
#include <cstdlib>
#include <optional>

#include "platform/EmbeddedCatalogues.h"
#include "platform/MessageCatalogue.h"

namespace tarvex {
namespace {

// Shows the program's English texts in the user's language. The first call that needs the language
// settles it: Choose compares the wanted names with the embedded catalogues, and its answer is
// kept as an index in the atomic `chosen`, which later calls read back. UseLanguages overwrites
// that index. A lookup falls back to the English words it was given when the language is English
// or the catalogue has no text for them. The list behind Languages() does not change once built,
// so an index into it stays good.
struct Language {
    std::string name;
    MessageCatalogue catalogue;
};

// The built-in catalogues, read once; one that cannot be read is left out.
const std::vector<Language>& Languages() {
    // The first caller builds the list while other threads wait, so no lookup sees it half filled.
    static const std::vector<Language> languages = [] {
        std::vector<Language> read;
        for (std::size_t i = 0; i < kEmbeddedCatalogueCount; ++i) {
            const EmbeddedCatalogue& embedded = kEmbeddedCatalogues[i];
            auto catalogue = MessageCatalogue::Read(
                {reinterpret_cast<const char*>(embedded.bytes), embedded.size});
            // Leaving one out moves the later ones up, so an index into this list need not match
            // one into kEmbeddedCatalogues.
            if (catalogue) read.push_back({embedded.language, std::move(*catalogue)});
        }
        return read;
    }();
    return languages;
}

// Both values are below zero so that neither can be taken for an index into Languages().
constexpr int kEnglish = -1;
constexpr int kNotChosen = -2;
// The index into Languages() of the texts' language. Chosen again by a thread that comes first
// at the same moment as another: both choose the same.
std::atomic<int> chosen{kNotChosen};

// "de_DE.UTF-8@euro" -> "de_DE", and "de".
std::vector<std::string> Candidates(std::string_view name) {
    name = name.substr(0, name.find_first_of(".@"));
    // The full name goes first, so that a catalogue for "pt_BR" is preferred to one for "pt".
    std::vector<std::string> candidates{std::string(name)};
    if (const std::size_t territory = name.find('_'); territory != std::string_view::npos)
        candidates.emplace_back(name.substr(0, territory));
    return candidates;
}

// Both forms of one name are tried before the next name. With a "de" catalogue alone, "fr_FR" then
// "de_AT" fails on "fr_FR", "fr" and "de_AT" and matches "de".
int Choose(const std::vector<std::string>& wanted) {
    const std::vector<Language>& languages = Languages();
    for (const std::string& name : wanted) {
        for (const std::string& candidate : Candidates(name)) {
            // English is the texts' own language: a list "en:de" means English.
            if (candidate == "en" || candidate == "C" || candidate == "POSIX") return kEnglish;
            for (std::size_t i = 0; i < languages.size(); ++i)
                if (languages[i].name == candidate) return static_cast<int>(i);
        }
    }
    return kEnglish;
}

const MessageCatalogue* Current() {
    int index = chosen.load(std::memory_order_acquire);
    if (index == kNotChosen) {
        index = Choose(UserLanguages());
        chosen.store(index, std::memory_order_release);
    }
    // Null stands for English, so callers must test it before looking anything up.
    return index == kEnglish ? nullptr : &Languages()[static_cast<std::size_t>(index)].catalogue;
}

}  // namespace

const char* Tr(const char* english) {
    const MessageCatalogue* catalogue = Current();
    const char* translated = catalogue ? catalogue->Find(english) : nullptr;
    // An empty translation counts as missing, so the user sees English rather than nothing.
    return translated && *translated ? translated : english;
}

const char* TrIn(const char* context, const char* english) {
    const MessageCatalogue* catalogue = Current();
    if (!catalogue) return english;
    // gettext's key for a text with a context: the context, the byte 4, then the text.
    const std::string key = std::string(context) + '\x04' + english;
    const char* translated = catalogue->Find(key);
    return translated && *translated ? translated : english;
}

const char* TrN(const char* singular, const char* plural, unsigned long count) {
    const MessageCatalogue* catalogue = Current();
    const char* translated = catalogue ? catalogue->FindPlural(singular, count) : nullptr;
    if (translated && *translated) return translated;
    return count == 1 ? singular : plural;
}

// Makes one pass and does not scan inserted values again, so a "%1" inside a value stays. With the
// values "a" and "b", "%2 of %1, 5%%, %3" gives "b of a, 5%, %3".
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string filled;
    filled.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (pattern[i] == '%' && next == '%') {
            filled.push_back('%');
            ++i;
        } else if (pattern[i] == '%' && next >= '1' && next <= '9' &&
                   static_cast<std::size_t>(next - '1') < values.size()) {
            // Only one digit is read: "%12" is the first value followed by "2".
            filled.append(values.begin()[next - '1']);
            ++i;
        } else {
            filled.push_back(pattern[i]);
        }
    }
    return filled;
}

std::string TextLanguage() {
    // Called for its effect: it settles the language, so that the load below does not find
    // kNotChosen and use it as an index.
    Current();
    const int index = chosen.load(std::memory_order_acquire);
    return index == kEnglish ? std::string() : Languages()[static_cast<std::size_t>(index)].name;
}

void UseLanguages(const std::vector<std::string>& languages) {
    chosen.store(Choose(languages), std::memory_order_release);
}

std::vector<std::string> LanguagesFromVariables(
    const std::function<const char*(const char*)>& variable) {
    const auto value = [&](const char* name) -> std::string_view {
        const char* text = variable(name);
        return text ? text : "";
    };
    std::string_view locale = value("LC_ALL");
    if (locale.empty()) locale = value("LC_MESSAGES");
    if (locale.empty()) locale = value("LANG");
    // C.UTF-8 is the C locale with UTF-8 characters, English as C is.
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.") ||
        locale.starts_with("POSIX."))
        return {};
    std::vector<std::string> languages;
    std::string_view list = value("LANGUAGE");
    while (!list.empty()) {
        // The last item has no colon after it; the npos from find becomes the end of the list.
        const std::size_t end = std::min(list.find(':'), list.size());
        if (end > 0) languages.emplace_back(list.substr(0, end));
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    if (languages.empty()) languages.emplace_back(locale);
    return languages;
}

}  // namespace tarvex
