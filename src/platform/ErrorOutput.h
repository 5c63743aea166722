// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string_view>

#include "platform/TextKinds.h"

namespace tarvex {

// How much a line on standard error weighs: the syslog priority that the journal reads from the
// "<N>" a line starts with.
enum class Priority { Error = 3, Warning = 4, Info = 6 };

// Where the program's lines for the user go when no window shows them. Every line the program
// writes on standard error goes through Tell, which gives each line its priority prefix when
// the stream is the journal and none elsewhere. A view of a stream the caller keeps alive.
class ErrorOutput {
public:
    // The lines on `stream`, with prefixes when `journal`. A plain stream (a test's) takes them
    // as they are, so it converts.
    ErrorOutput(std::ostream& stream, bool journal = false) : stream_(&stream), journal_(journal) {}

    // Writes `text`, one line or more (the last one's line end may be left out), in one piece,
    // and flushes it, through WriteText; the names in it are quoted by PrintedName beforehand,
    // so that no byte of one steers a terminal.
    void Tell(Priority priority, const Utf8Text& text);

private:
    std::ostream* stream_;
    bool journal_;
};

// The one way the program's text goes to standard output or standard error (or a test's
// stream): as its UTF-8 bytes, which a terminal's locale, the journal, a pipe and a log file
// read; but on Windows, where `stream` is std::cout or std::cerr and that is a console, as the
// console's characters, since a console would show the bytes in its own code page. Flushes
// what `stream` holds first, so that the order stays.
void WriteText(std::ostream& stream, const Utf8Text& text);

// True when the text went to the console that `stream` (std::cout or std::cerr) leads to, as
// characters; false, having written nothing, for any other stream. Never elsewhere than on
// Windows.
bool WroteToConsole(std::ostream& stream, const Utf8Text& text);

// The program's standard error as it is now: its lines prefixed when it is the journal.
ErrorOutput StandardError();

// True when file descriptor 2 is the stream that JOURNAL_STREAM names, as systemd sets it for a
// service whose output goes to the journal; a child whose standard error was sent elsewhere
// inherits the variable but not the stream. Never on Windows, which has no journal.
bool StandardErrorIsJournal();

// True when `journalStream`, JOURNAL_STREAM's value "DEVICE:INODE" in decimal, names the file of
// `device` and `inode`.
bool NamesJournalStream(std::string_view journalStream, std::uint64_t device, std::uint64_t inode);

}  // namespace tarvex
