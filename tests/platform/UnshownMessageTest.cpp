// SPDX-License-Identifier: GPL-3.0-or-later
// A message box nothing can show, as both window systems put it on standard error.
#include <gtest/gtest.h>

#include <string>

#include "platform/NoDisplayWindowSystem.h"

namespace tarvex::test {
namespace {

// Breaks inside the text stay, blank lines too, while those at its end shrink to a single newline.
// In the second case "\n\r\n\r" is two breaks: in the middle it leaves one blank line, at the end
// just the newline.
TEST(UnshownMessage, IsTheBoxsLinesAfterTheTitleWithoutTheBreaksAtItsEnd) {
    const struct {
        std::string text;
        std::string line;
    } cases[] = {
        {"Tarvex.ini file not found!\r\nNow writing a new .INI file\r\nwith Your next choices "
         "....\r\n",
         "Tarvex.ini file not found!\nNow writing a new .INI file\nwith Your next choices ....\n"},
        {"Cant write the .INI file!\n\r\n\rCheck your configuration\n\r\n\r",
         "Cant write the .INI file!\n\nCheck your configuration\n"},
        {"one\rtwo\nthree", "one\ntwo\nthree\n"},
        {"Please Set Your CallSign", "Please Set Your CallSign\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        NoDisplayWindowSystem windows;
        ::testing::internal::CaptureStderr();
        windows.ShowMessage(c.text);
        // Fetching the text also ends the capture, so each row starts with an empty one.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  std::string(kProgramTitle) + ": " + c.line);
    }
}

// Either order of CR and LF is one break, paired from the left, so "\n\r\n\r" gives two. Breaks at
// the end are kept here, unlike in ShowMessage.
TEST(UnshownMessage, KeepsTheLineBreaksABoxShows) {
    EXPECT_EQ(WithPlainLineBreaks("a\r\nb\n\rc\rd\ne\r\n"), "a\nb\nc\nd\ne\n");
    EXPECT_EQ(WithPlainLineBreaks("\n\r\n\r"), "\n\n");
}

}  // namespace
}  // namespace tarvex::test
