// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Clock.h"
#include "platform/FileSystem.h"

namespace tarvex {

// folder + separator + `seconds` in upper-case hexadecimal without leading zeros +
// extension. The number is taken as an unsigned 32-bit value: eight digits from July 1988
// until 2116, and the 32-bit pattern for a clock set before 1980.
std::string MessageFileName(const std::string& folder, std::int64_t seconds,
                            std::string_view extension);

// The path of a file in `folder` that does not exist at the moment of the call, named from
// the clock moved on by `dayOffset` days. While the name is taken, waits for the next
// second and reads the clock again, ten seconds at most by Clock::Monotonic(); nothing when
// every name of them is taken.
std::optional<std::string> NewMessageFileName(Clock& clock, const FileSystem& files,
                                              const std::string& folder,
                                              const std::string& extension, int dayOffset);

// The callsign of a message header in upper case, letters beyond ASCII too: valid UTF-8 by the
// Unicode case mapping, any other bytes as the Windows code page 1252 upper-cases them.
std::string CallsignInUpperCase(std::string_view callsign);

// One line of a message file: the text and CR LF.
void AppendLine(std::string& text, std::string_view line);

// Writes one new message file into `folder`: the six-line header (callsign in upper case),
// the body (lines already ending in CR LF) and, for a report, the closing block with the
// date and time at which it is written. The file is created exclusively under a name from
// NewMessageFileName; a name another writer takes meanwhile (between the check and the
// create, or the commit) makes it wait for the next second's name, all waits together ten
// seconds at most.
// A failure, with nothing left behind, when the file cannot be created or written completely.
// The file gets `permissions` within the umask.
FileStatus WriteMessageFile(Clock& clock, const FileSystem& files, const std::string& folder,
                            std::string_view callsign, std::string_view title,
                            std::string_view body, bool withClosingBlock,
                            unsigned permissions = 0666);

}  // namespace tarvex
