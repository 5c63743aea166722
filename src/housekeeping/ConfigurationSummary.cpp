// SPDX-License-Identifier: GPL-3.0-or-later
#include "housekeeping/ConfigurationSummary.h"

#include <array>

#include "settings/Settings.h"

namespace tarvex {
namespace {

constexpr const char* kSeparator = "\n\r";

// Any value other than 0 reads "Yes", so a stored 2 does too, although the start-up run's passes
// ask for exactly 1.
std::string SwitchText(Switch value) {
    return value == 0 ? "No" : "Yes";
}

}  // namespace

std::string SummaryRunModeName(int runMode) {
    static constexpr std::array<const char*, 9> kNames = {
        "Hide and Exit",         "Iconic",        "Normal",        "Iconic and Exit",
        "Normal and Exit",       "Iconic On Top", "Normal On Top", "Iconic On Top and Exit",
        "Normal On Top and Exit"};
    // Both bounds are checked before indexing, because a record without a chosen mode holds a
    // negative number: 3 gives "Iconic and Exit", while -1 and 9 give the empty text.
    return runMode >= 0 && runMode < static_cast<int>(kNames.size()) ? kNames[runMode] : "";
}

std::string ConfigurationSummaryText(const Settings& s) {
    // A std::string rather than the bare constant, because L + L would not compile with two char
    // pointers.
    const std::string L = kSeparator;
    // Day limits and patterns are text in the record and are shown exactly as stored, with no
    // number parsed.
    return ".Undecoded Time : " + s.KillUnDecTime + " Days" + L +        //
           ".Kill Undecoded : " + SwitchText(s.KillUnDecoded) + L + L +  //
           ".Decoded Time : " + s.KillDecodedTime + " Days" + L +        //
           ".Kill Decoded : " + SwitchText(s.KillDecoded) + L +          //
           ".7plus Files Ext. : " + s.SplitPattern + L + L +             //
           ".Info to Message : " + SwitchText(s.Info2Message) + L +      //
           ".Info Files Time. : " + s.KillInfoTime + " Days" + L +       //
           ".Kill Info Files : " + SwitchText(s.KillInfo) + L +          //
           ".Info Files Ext. : " + s.InfoPattern + L + L +               //
           ".Move Archives : " + SwitchText(s.MoveArchives) + L +        //
           ".Archives Ext. : " + s.ArchPattern + L +                     //
           ".Archives Path : " + s.MovedPath + L + L +                   //
           ".Your Callsign : " + s.YourCall + L +                        //
           ".Run Mode : " + SummaryRunModeName(s.RunMode) + L;
}

}  // namespace tarvex
