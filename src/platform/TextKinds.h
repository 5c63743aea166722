// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace tarvex {

// The program's own text: UTF-8. Its messages, the names it lists (on Windows the file system
// layer gives them in UTF-8, elsewhere they are the locale's bytes, normally UTF-8) and the
// settings once they are read are held as such text from the moment they come in, and become
// anything else only where they leave the program, once, at that edge: ErrorOutput::Tell for
// standard error, ui/Text.h for a window, ToSystemBytes for a file. Every string and literal
// of the program is such text, so one converts to it without ceremony; SystemBytes never does.
class Utf8Text {
public:
    Utf8Text() = default;
    Utf8Text(std::string utf8) : bytes_(std::move(utf8)) {}
    Utf8Text(std::string_view utf8) : bytes_(utf8) {}
    Utf8Text(const char* utf8) : bytes_(utf8) {}

    const std::string& bytes() const { return bytes_; }
    bool empty() const { return bytes_.empty(); }
    bool operator==(const Utf8Text&) const = default;

private:
    std::string bytes_;
};

// The system's bytes: a file's contents as the system's own programs write and read them
// (Tarvex.ini typed in an editor, an information file of the terminal program, a message the
// terminal program shows). On Windows they are in the ANSI code page; elsewhere in the
// locale's encoding, normally UTF-8, and the program passes them on unchanged. Made only
// explicitly, so that such bytes never pass for the program's text unconverted.
class SystemBytes {
public:
    SystemBytes() = default;
    explicit SystemBytes(std::string bytes) : bytes_(std::move(bytes)) {}

    const std::string& bytes() const { return bytes_; }
    bool empty() const { return bytes_.empty(); }
    SystemBytes& operator+=(const SystemBytes& more) {
        bytes_ += more.bytes_;
        return *this;
    }
    bool operator==(const SystemBytes&) const = default;

private:
    std::string bytes_;
};

// The one conversion between the two. On Windows, ANSI code page and UTF-16 between them: a
// character the code page lacks becomes the system's default character ("?"). Elsewhere the
// bytes pass unchanged both ways, so a file name or a Tarvex.ini value in any encoding keeps
// its very bytes.
SystemBytes ToSystemBytes(const Utf8Text& text);
Utf8Text FromSystemBytes(const SystemBytes& bytes);

// The characters of the program's text, for whatever takes characters rather than bytes (a
// window, the Windows code pages).
//
// Text that is not valid UTF-8 is read whole as code page 1252, the five bytes it leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) as the C1 controls of their value, as Windows
// reads them. Such text comes from a system that wrote a single-byte code page: a Tarvex.ini
// or a file name brought over from a Western Windows, the code page this program's files have
// always been written in. Read whole, because bytes of such text that happen to form a UTF-8
// sequence are code page characters too; as 1252 rather than Latin-1, whose 0x80 to 0x9F are
// invisible controls where 1252 has letters (Ÿ, Š, Œ) and the euro sign; and every byte is
// some character, so nothing is dropped and the same bytes always read the same.
std::u16string Utf16Of(const Utf8Text& text);

// The length of the valid UTF-8 sequence at the start of `text` (no overlong form, no
// surrogate, nothing beyond U+10FFFF, not cut short), and its code point; 0 when it is none.
std::size_t Utf8Sequence(std::string_view text, char32_t* codePoint);
// Whether `bytes` are valid UTF-8 throughout.
bool IsUtf8(std::string_view bytes);

}  // namespace tarvex
