// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/Translation.h"

namespace tarvex::test {

// Shows the program's texts in `language` ("de_DE.UTF-8", "C") while it lives, and in the
// language they had before afterwards.
class LanguageScope {
public:
    explicit LanguageScope(const std::string& language) : previous_(TextLanguage()) {
        UseLanguages({language});
    }
    ~LanguageScope() { UseLanguages({previous_.empty() ? std::string("en") : previous_}); }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    std::string previous_;
};

}  // namespace tarvex::test
