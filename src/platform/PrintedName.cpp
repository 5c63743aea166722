// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PrintedName.h"

#include "platform/TextKinds.h"

namespace tarvex {
namespace {

// Turns a file name of arbitrary bytes into text with no raw line feed in it, in two forms. Both
// walk the name from the front, decoding one UTF-8 sequence at a time and cutting it off; a
// decoded length of 0 marks an invalid byte and must become a step of one byte, or the loop would
// not end. PrintedName first scans the name and quotes all of it or nothing, while VisibleName
// escapes in place and adds no quotes.
constexpr char kHex[] = "0123456789ABCDEF";

void AppendHex(std::string& to, unsigned char byte) {
    // Two digits even for small values (0x07 gives \x07): a shell reads at most two, so a hex
    // digit that follows in the name stays apart.
    to.append("\\x").push_back(kHex[byte >> 4]);
    to.push_back(kHex[byte & 15]);
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Whether PrintedName has to quote `name`: a control character or a byte of no valid UTF-8.
bool NeedsQuoting(std::string_view name) {
    while (!name.empty()) {
        char32_t c = 0;
        const std::size_t length = Utf8Sequence(name, &c);
        if (length == 0 || IsControl(c)) return true;
        name.remove_prefix(length);
    }
    return false;
}

// The escape of a C0 control character that has a letter of its own, or 0.
char EscapeLetter(char32_t c) {
    switch (c) {
        case 0x07:
            return 'a';
        case 0x08:
            return 'b';
        case 0x09:
            return 't';
        case 0x0A:
            return 'n';
        case 0x0B:
            return 'v';
        case 0x0C:
            return 'f';
        case 0x0D:
            return 'r';
        case 0x1B:
            return 'e';
        default:
            return 0;
    }
}

}  // namespace

std::string PrintedName(std::string_view name) {
    if (!NeedsQuoting(name)) return std::string(name);
    std::string printed = "$'";
    while (!name.empty()) {
        char32_t c = 0;
        const std::size_t length = Utf8Sequence(name, &c);
        if (length == 0) {
            AppendHex(printed, static_cast<unsigned char>(name[0]));
            name.remove_prefix(1);
            continue;
        }
        // Asked before IsControl, which holds for these characters too: LF becomes \n, not \x0A.
        if (const char letter = EscapeLetter(c); letter != 0) {
            printed.push_back('\\');
            printed.push_back(letter);
        } else if (IsControl(c)) {
            // The encoded bytes are escaped, not the code point: U+009B is C2 9B and gives
            // \xC2\x9B.
            for (std::size_t i = 0; i < length; ++i)
                AppendHex(printed, static_cast<unsigned char>(name[i]));
        } else {
            if (c == '\'' || c == '\\') printed.push_back('\\');
            printed.append(name.substr(0, length));
        }
        name.remove_prefix(length);
    }
    return printed.append("'");
}

std::string VisibleName(std::string_view name) {
    std::string visible;
    visible.reserve(name.size());
    while (!name.empty()) {
        char32_t c = 0;
        std::size_t length = Utf8Sequence(name, &c);
        // A byte of no valid UTF-8 stands for itself, as in an 8-bit character set.
        if (length == 0) length = 1, c = static_cast<unsigned char>(name[0]);
        // For an invalid byte c is its own value, so a lone 0x9B is escaped and a lone 0xE9 kept.
        if (IsControl(c) && c != '\t') {
            for (std::size_t i = 0; i < length; ++i)
                AppendHex(visible, static_cast<unsigned char>(name[i]));
        } else {
            visible.append(name.substr(0, length));
        }
        name.remove_prefix(length);
    }
    return visible;
}

}  // namespace tarvex
