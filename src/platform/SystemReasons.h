// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace tarvex {

// The system's reasons for a failure (an errno; on Windows a Win32 error code) as the
// catalogue has them in the texts' language, so that a line is in one language whether the
// system has its own texts in that language or not. Nothing under English, and for a code the
// catalogue has no entry for.
std::optional<std::string> TranslatedSystemReason(unsigned long code);

// The system's reason for `code` as a line in the texts' language gives it: the catalogue's,
// else the system's own words in that language where it has them, else English.
std::string SystemReasonText(unsigned long code);

// The codes with an entry, each with the system's English text for it (the catalogue's
// original), for the tests that hold the two together.
struct SystemReason {
    unsigned long code;
    const char* english;
};
const SystemReason* SystemReasonsBegin();
const SystemReason* SystemReasonsEnd();

}  // namespace tarvex
