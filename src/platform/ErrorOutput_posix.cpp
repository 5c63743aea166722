// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/ErrorOutput.h"

namespace tarvex {

bool WroteToConsole(std::ostream&, const Utf8Text&) {
    return false;  // a terminal reads the bytes in its locale's encoding
}

// Matches the device and inode that fstat reports for descriptor 2 against the pair in
// JOURNAL_STREAM; an unset variable or a failed fstat counts as no journal.
bool StandardErrorIsJournal() {
    const char* journalStream = std::getenv("JOURNAL_STREAM");
    struct stat standardError {};
    if (journalStream == nullptr || ::fstat(STDERR_FILENO, &standardError) != 0) return false;
    return NamesJournalStream(journalStream, static_cast<std::uint64_t>(standardError.st_dev),
                              static_cast<std::uint64_t>(standardError.st_ino));
}

}  // namespace tarvex
