// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WindowSystem.h"

#include <string_view>

#include "platform/ErrorOutput.h"

namespace tarvex {
namespace {

// `text` with each `from`, from the left, made one `to`.
std::string Replaced(std::string_view text, std::string_view from, char to) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, from.size()) == from) {
            result += to;
            i += from.size();
        } else {
            result += text[i++];
        }
    }
    return result;
}

}  // namespace

Utf8Text WithPlainLineBreaks(const Utf8Text& text) {
    // LF CR first: the summary's doubled separator LF CR LF CR is two breaks, not three.
    return Replaced(Replaced(Replaced(text.bytes(), "\n\r", '\n'), "\r\n", '\n'), "\r", '\n');
}

void TellUnshownMessage(const Utf8Text& text) {
    std::string lines = WithPlainLineBreaks(text).bytes();
    while (!lines.empty() && lines.back() == '\n') lines.pop_back();
    StandardError().Tell(Priority::Error, std::string(kProgramTitle) + ": " + lines);
}

}  // namespace tarvex
