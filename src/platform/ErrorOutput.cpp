// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ErrorOutput.h"

#include <charconv>
#include <iostream>
#include <string>
#include <system_error>

namespace tarvex {
namespace {

// Reads one decimal number from the front of `text` and drops it; nothing when there is none.
bool TakeNumber(std::string_view& text, std::uint64_t& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end == text.data()) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

}  // namespace

void ErrorOutput::Tell(Priority priority, const Utf8Text& utf8) {
    std::string_view text = utf8.bytes();
    const std::string prefix =
        journal_ ? "<" + std::to_string(static_cast<int>(priority)) + ">" : std::string();
    std::string lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.append(prefix).append(text.substr(0, end)).push_back('\n');
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    // One write, so that lines from elsewhere never come between.
    WriteText(*stream_, lines);
}

void WriteText(std::ostream& stream, const Utf8Text& text) {
    stream.flush();
    if (WroteToConsole(stream, text)) return;
    stream.write(text.bytes().data(), static_cast<std::streamsize>(text.bytes().size()));
    stream.flush();
}

ErrorOutput StandardError() {
    return {std::cerr, StandardErrorIsJournal()};
}

bool NamesJournalStream(std::string_view journalStream, std::uint64_t device, std::uint64_t inode) {
    std::uint64_t namedDevice = 0;
    std::uint64_t namedInode = 0;
    if (!TakeNumber(journalStream, namedDevice) || !journalStream.starts_with(':')) return false;
    journalStream.remove_prefix(1);
    return TakeNumber(journalStream, namedInode) && journalStream.empty() &&
           namedDevice == device && namedInode == inode;
}

}  // namespace tarvex
