// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/TextKinds.h"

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
// Unicode case mapping, any other bytes as the Windows code page 1252 upper-cases them, the code
// page that text which is not UTF-8 is read in everywhere (see Utf16Of).
std::string CallsignInUpperCase(std::string_view callsign);

// The lines of a message as the program composes them: its own text, and the lines of an
// information file as they were read. They become the system's bytes once, as the message is
// written (Bytes), so that a message is in one encoding throughout: on Windows the ANSI code
// page the terminal program shows, elsewhere the bytes as they are.
class MessageLines {
public:
    void Add(const Utf8Text& line) { lines_.emplace_back(line); }
    void Add(const SystemBytes& line) { lines_.emplace_back(line); }
    // Each line in the system's bytes and CR LF.
    SystemBytes Bytes() const;

private:
    std::vector<std::variant<Utf8Text, SystemBytes>> lines_;
};

// Writes one new message file into `folder`: the six-line header (callsign in upper case),
// the body and, for a report, the closing block with the date and time at which it is
// written, the clock's texts as the rest of the program's. The file is created exclusively under a
// name from NewMessageFileName; a name another writer takes meanwhile (between the check and the
// create, or the commit) makes it wait for the next second's name, all waits together ten
// seconds at most.
// A failure, with nothing left behind, when the file cannot be created or written completely.
// The file gets `permissions` within the umask.
FileStatus WriteMessageFile(Clock& clock, const FileSystem& files, const std::string& folder,
                            std::string_view callsign, std::string_view title,
                            const MessageLines& body, bool withClosingBlock,
                            unsigned permissions = 0666);

}  // namespace tarvex
