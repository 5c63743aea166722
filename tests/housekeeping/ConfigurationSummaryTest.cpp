// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "HousekeepingFixture.h"
#include "housekeeping/ConfigurationSummary.h"

namespace tarvex::test {
namespace {

// The summary of the first-run settings, as the fixture sets them.
TEST_F(HousekeepingTest, TheSummaryShowsTheSettingsInFourteenLines) {
    // The path is set here because the expected text shows it; the other values are the fixture's.
    settings.MovedPath = "c:\\wfwg\\apps\\qortam\\download";
    // Each line ends in LF CR, in that order, and a second pair makes the blank line after a
    // group. The fourteen lines are those that begin with a dot.
    const std::string expected =
        ".Undecoded Time : 90 Days\n\r"
        ".Kill Undecoded : No\n\r\n\r"
        ".Decoded Time : 3 Days\n\r"
        ".Kill Decoded : No\n\r"
        ".7plus Files Ext. : *.7*;*.p*;*.err;*.cor\n\r\n\r"
        ".Info to Message : No\n\r"
        ".Info Files Time. : 7 Days\n\r"
        ".Kill Info Files : No\n\r"
        ".Info Files Ext. : *.inf\n\r\n\r"
        ".Move Archives : No\n\r"
        ".Archives Ext. : *.a*;*.zip;*.exe\n\r"
        ".Archives Path : c:\\wfwg\\apps\\qortam\\download\n\r\n\r"
        ".Your Callsign : NoCall\n\r"
        ".Run Mode : Normal\n\r";
    EXPECT_EQ(ConfigurationSummaryText(settings), expected);

    // The window must show the very text the function returns, in a single message. The size is
    // asserted first because the next line indexes the list.
    hk.ShowConfiguration();
    ASSERT_EQ(windows.messages.size(), 1u);
    EXPECT_EQ(windows.messages[0], expected);
}

// A switch is a number, not a bool: 1, 5 and -1 all count as on. The line ends belong to the texts
// sought, so nothing may follow the "Yes".
TEST(ConfigurationSummary, ShowsYesForEveryValueButNought) {
    for (const Switch value : {Switch{1}, Switch{5}, Switch{-1}}) {
        Settings settings;
        settings.KillUnDecoded = settings.KillDecoded = settings.Info2Message = settings.KillInfo =
            settings.MoveArchives = value;
        const std::string text = ConfigurationSummaryText(settings);
        for (const char* line : {".Kill Undecoded : Yes\n\r\n\r", ".Kill Decoded : Yes\n\r",
                                 ".Info to Message : Yes\n\r", ".Kill Info Files : Yes\n\r",
                                 ".Move Archives : Yes\n\r"})
            EXPECT_NE(text.find(line), std::string::npos) << "value " << value << ": " << line;
    }
}

// Run modes 0 to 8 have names (2 is in the first test), every other none: the edges of the
// range on both sides, and one name between them.
TEST(ConfigurationSummary, NamesRunModesNoughtToEightOnly) {
    // The outermost values are the limits of the 16-bit field; -1 and 9 lie just outside the named
    // range, 0 and 8 just inside.
    const struct {
        int mode;
        const char* name;
    } cases[] = {
        {-32768, ""},
        {-1, ""},
        {0, "Hide and Exit"},
        {5, "Iconic On Top"},
        {8, "Normal On Top and Exit"},
        {9, ""},
        {32767, ""},
    };
    Settings settings;
    for (const auto& c : cases) {
        settings.RunMode = static_cast<std::int16_t>(c.mode);
        const std::string text = ConfigurationSummaryText(settings);
        // Comparing the end of the text pins the whole name: for mode 9 nothing may stand between
        // "Run Mode : " and the line end. The callsign is empty because these settings are default
        // ones.
        EXPECT_TRUE(
            text.ends_with(".Your Callsign : \n\r.Run Mode : " + std::string(c.name) + "\n\r"))
            << "mode " << c.mode << ": " << text;
    }
}

// An empty time leaves the spaces on both sides of it, hence the two before "Days", and the
// callsign keeps its small letters.
TEST(ConfigurationSummary, ShowsTextsUnchanged) {
    Settings settings;  // every text empty
    settings.YourCall = "dl1abc";
    const std::string text = ConfigurationSummaryText(settings);
    EXPECT_TRUE(text.starts_with(".Undecoded Time :  Days\n\r.Kill Undecoded : No\n\r\n\r"));
    EXPECT_NE(text.find(".Your Callsign : dl1abc\n\r"), std::string::npos);
}

}  // namespace
}  // namespace tarvex::test
