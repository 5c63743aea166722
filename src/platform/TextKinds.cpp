// SPDX-License-Identifier: GPL-3.0-or-later
// What both systems share of the two kinds of text: UTF-8 and the rule for text that is not.
#include "platform/TextKinds.h"

namespace tarvex {
namespace {

// Code page 1252 from 0x80 to 0x9F; the rest of it is Latin-1. Its unassigned bytes read as
// the C1 control of their value, as Windows reads them.
constexpr char16_t kCp1252From0x80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void AppendUtf16(std::u16string& to, char32_t c) {
    if (c < 0x10000) {
        to.push_back(static_cast<char16_t>(c));
    } else {
        c -= 0x10000;
        to.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        to.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}

}  // namespace

std::size_t Utf8Sequence(std::string_view text, char32_t* codePoint) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        *codePoint = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t value = 0, lowest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, lowest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        value = value << 6 | (byte(i) & 0x3F);
    }
    if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    *codePoint = value;
    return length;
}

bool IsUtf8(std::string_view bytes) {
    char32_t c = 0;
    for (std::size_t length = 0; !bytes.empty(); bytes.remove_prefix(length))
        if ((length = Utf8Sequence(bytes, &c)) == 0) return false;
    return true;
}

std::u16string Utf16Of(const Utf8Text& text) {
    std::string_view bytes = text.bytes();
    std::u16string characters;
    characters.reserve(bytes.size());
    if (IsUtf8(bytes)) {
        char32_t c = 0;
        for (std::size_t length = 0; !bytes.empty(); bytes.remove_prefix(length)) {
            length = Utf8Sequence(bytes, &c);
            AppendUtf16(characters, c);
        }
        return characters;
    }
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        characters.push_back(byte >= 0x80 && byte < 0xA0 ? kCp1252From0x80[byte - 0x80] : byte);
    }
    return characters;
}

}  // namespace tarvex
