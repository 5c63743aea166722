// SPDX-License-Identifier: GPL-3.0-or-later
// How a name is printed for a person on a terminal, and how it goes into a message.
#include <gtest/gtest.h>

#include <string>

#include "platform/PrintedName.h"

namespace tarvex {
namespace {

struct Case {
    std::string name;
    std::string printed;  // PrintedName
    std::string visible;  // VisibleName
};

TEST(PrintedName, QuotesAsLsDoesForATerminalAndMessagesEscapeEveryControl) {
    const Case cases[] = {
        // Printable names, non-ASCII UTF-8 and blanks among them, stay as they are.
        {"7decode/old.7pl", "7decode/old.7pl", "7decode/old.7pl"},
        {"Gr\xC3\xBC\xC3\x9F -x.zip", "Gr\xC3\xBC\xC3\x9F -x.zip", "Gr\xC3\xBC\xC3\x9F -x.zip"},
        {"it's a\\b", "it's a\\b", "it's a\\b"},
        {"\xE2\x82\xAC \xF0\x9F\x93\xBB", "\xE2\x82\xAC \xF0\x9F\x93\xBB",
         "\xE2\x82\xAC \xF0\x9F\x93\xBB"},
        // C0 controls with a letter of their own, and a quote and a backslash beside them.
        {"a\nb", "$'a\\nb'", "a\\x0Ab"},
        {"x\r\n SECRET.ZIP", "$'x\\r\\n SECRET.ZIP'", "x\\x0D\\x0A SECRET.ZIP"},
        {"\a\b\t\v\f", "$'\\a\\b\\t\\v\\f'", "\\x07\\x08\t\\x0B\\x0C"},
        {"\x1B]52;c;SGk=\a", "$'\\e]52;c;SGk=\\a'", "\\x1B]52;c;SGk=\\x07"},
        {"it's\n\\", "$'it\\'s\\n\\\\'", "it's\\x0A\\"},
        // Other C0 controls and DEL.
        {std::string("n\0ul", 4), "$'n\\x00ul'", "n\\x00ul"},
        {"\x01\x1F\x7F", "$'\\x01\\x1F\\x7F'", "\\x01\\x1F\\x7F"},
        // C1 controls in UTF-8: NEL, CSI; U+00A0 after them is no control.
        {"a\xC2\x85"
         "b\xC2\x9B"
         "2J\xC2\xA0",
         "$'a\\xC2\\x85b\\xC2\\x9B2J\xC2\xA0'", "a\\xC2\\x85b\\xC2\\x9B2J\xC2\xA0"},
        {"\xC2\x80\xC2\x9F", "$'\\xC2\\x80\\xC2\\x9F'", "\\xC2\\x80\\xC2\\x9F"},
        // Bytes of no valid UTF-8: a lone byte, a cut sequence, an overlong form, a surrogate,
        // beyond U+10FFFF. In a message each byte stands for itself, as in an 8-bit character
        // set: 0x80 to 0x9F are C1 controls there, from 0xA0 letters.
        {"\x9B"
         "2J",
         "$'\\x9B2J'", "\\x9B2J"},
        {"caf\xE9", "$'caf\\xE9'", "caf\xE9"},
        {"x\xE2\x82", "$'x\\xE2\\x82'", "x\xE2\\x82"},
        {"\xC0\xAF", "$'\\xC0\\xAF'", "\xC0\xAF"},
        {"\xED\xA0\x80", "$'\\xED\\xA0\\x80'", "\xED\xA0\\x80"},
        {"\xF4\x90\x80\x80", "$'\\xF4\\x90\\x80\\x80'", "\xF4\\x90\\x80\\x80"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.name));
        EXPECT_EQ(PrintedName(c.name), c.printed);
        EXPECT_EQ(VisibleName(c.name), c.visible);
    }
}

}  // namespace
}  // namespace tarvex
