// SPDX-License-Identifier: GPL-3.0-or-later
// The program's text and the system's bytes: how text that is not UTF-8 reads, and that the
// system's bytes pass unchanged where the system is not Windows.
#include <gtest/gtest.h>

#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

#include "platform/TextKinds.h"

namespace tarvex::test {
namespace {

// A text is judged as a whole: well-formed UTF-8 is decoded, and anything else maps byte by byte.
// C3 A9 alone is é, but the E9 after it starts a sequence that is cut off, so all three bytes
// become three characters, Ã©é. The five bytes that 1252 leaves unassigned become the code points
// of the same value, so 81 gives U+0081 and no byte is lost.
TEST(Utf16Of, ReadsUtf8AsSuchAndAnyOtherTextWholeAsCodePage1252) {
    // Rows with a NUL pass their length, as a plain literal would end at the NUL.
    const struct {
        const char* what;
        std::string text;
        std::u16string characters;
    } cases[] = {
        {"ASCII", "DL1ABC 7plus", u"DL1ABC 7plus"},
        {"nothing", "", u""},
        {"UTF-8 umlauts",
         "Gr\xC3\xBC\xC3\x9F"
         "e",
         u"Grüße"},
        {"UTF-8 Hangul", "\xEC\x98\xA4\xED\x9B\x84", u"오후"},
        {"UTF-8 beyond the first plane", "\xF0\x9F\x93\xBB", u"\U0001F4FB"},
        {"UTF-8 NUL and controls", std::string("a\0\x1B", 3), std::u16string(u"a\0\x1B", 3)},
        {"Latin letters of 1252", "caf\xE9 \xFF", u"café ÿ"},
        {"1252 above Latin-1's controls", "\x80\x8A\x8C\x9F\x99", u"€ŠŒŸ™"},
        {"1252's unassigned bytes", "\x81\x8D\x8F\x90\x9D", u"\u0081\u008D\u008F\u0090\u009D"},
        // One invalid byte makes the whole text 1252, its UTF-8 look-alikes too.
        {"UTF-8 beside a 1252 byte", "\xC3\xA9\xE9", u"Ã©é"},
        {"a cut sequence", "\xE2\x82", u"â‚"},
        {"an overlong slash", "\xC0\xAF", u"À¯"},
        {"a surrogate", "\xED\xA0\x80", u"í\u00A0€"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"ô\u0090€€"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf16Of(c.text), c.characters) << c.what;
}

// The refused rows sit just past the limits. C1 BF would be U+007F, which fits one byte, E0 9F BF
// would be U+07FF, which fits two, and ED BF BF would be U+DFFF. F4 90 80 80 would be U+110000,
// one more than the last code point.
TEST(IsUtf8, TakesOnlyWellFormedSequences) {
    const struct {
        std::string bytes;
        bool utf8;
    } cases[] = {
        {"", true},
        {"plain", true},
        {"\xC3\xA4", true},
        {"\xE2\x82\xAC", true},
        {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF, the last
        {"\xC3", false},
        {"\xA4", false},
        {"\xC1\xBF", false},          // overlong
        {"\xE0\x9F\xBF", false},      // overlong
        {"\xED\xBF\xBF", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
        {"\xF8\x88\x80\x80\x80", false},
        {"\xE4t\xE9", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsUtf8(c.bytes), c.utf8) << ::testing::PrintToString(c.bytes);
}

#ifdef _WIN32
TEST(SystemBytes, AreTheAnsiCodePageAndTextThatIsNotUtf8KeepsItsBytesInAWesternOne) {
    // The expected bytes hold for this code page alone, so another one skips the test.
    if (::GetACP() != 1252) GTEST_SKIP() << "the test's bytes are Windows-1252";
    EXPECT_EQ(ToSystemBytes("C:\\Archiv \xC3\xA9t\xC3\xA9 \xE2\x82\xAC").bytes(),
              "C:\\Archiv \xE9t\xE9 \x80");
    EXPECT_EQ(FromSystemBytes(SystemBytes("M\xFCll \x80")).bytes(), "M\xC3\xBCll \xE2\x82\xAC");
    // This text is no UTF-8, so it is not converted and keeps its bytes.
    EXPECT_EQ(ToSystemBytes("caf\xE9 \x9F").bytes(), "caf\xE9 \x9F");
    EXPECT_EQ(ToSystemBytes("\xEC\x98\xA4").bytes(), "?") << "a character the code page lacks";
}
#else
TEST(SystemBytes, PassUnchangedBothWaysWhateverTheyHold) {
    // The rows include bytes that are no UTF-8, so a conversion in either direction would show.
    for (const std::string bytes :
         {"C:\\Archiv \xE9t\xE9", "M\xC3\xBCll.zip", "\xFF\xFE\x80", ""}) {
        EXPECT_EQ(ToSystemBytes(bytes).bytes(), bytes) << ::testing::PrintToString(bytes);
        EXPECT_EQ(FromSystemBytes(SystemBytes(bytes)).bytes(), bytes)
            << ::testing::PrintToString(bytes);
    }
}
#endif

}  // namespace
}  // namespace tarvex::test
