// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SystemReasons.h"

#include <cstring>

#include "platform/Translation.h"

namespace tarvex {

// Walks the platform's table from its first entry. Codes are compared as plain numbers, so the
// first entry with the number decides.
std::optional<std::string> TranslatedSystemReason(unsigned long code) {
    if (TextLanguage().empty()) return std::nullopt;
    for (const SystemReason* reason = SystemReasonsBegin(); reason != SystemReasonsEnd();
         ++reason) {
        if (reason->code != code) continue;
        const char* translated = Tr(reason->english);
        // Text equal to the English original counts as untranslated and gives nothing.
        if (std::strcmp(translated, reason->english) == 0) return std::nullopt;
        return translated;
    }
    return std::nullopt;
}

}  // namespace tarvex
