// SPDX-License-Identifier: GPL-3.0-or-later
#include "housekeeping/ConfigurationSummary.h"

#include <array>

#include "platform/Translation.h"
#include "settings/Settings.h"

namespace tarvex {
namespace {

constexpr const char* kSeparator = "\n\r";

std::string SwitchText(Switch value) {
    return value == 0 ? Tr("No") : Tr("Yes");
}

}  // namespace

std::string SummaryRunModeName(int runMode) {
    static constexpr std::array<const char*, 9> kNames = {TrMark("Hide and Exit"),
                                                          TrMark("Iconic"),
                                                          TrMark("Normal"),
                                                          TrMark("Iconic and Exit"),
                                                          TrMark("Normal and Exit"),
                                                          TrMark("Iconic On Top"),
                                                          TrMark("Normal On Top"),
                                                          TrMark("Iconic On Top and Exit"),
                                                          TrMark("Normal On Top and Exit")};
    return runMode >= 0 && runMode < static_cast<int>(kNames.size()) ? Tr(kNames[runMode]) : "";
}

std::string ConfigurationSummaryText(const Settings& s) {
    const std::string L = kSeparator;
    const std::string days = Tr(" Days");
    return Tr(".Undecoded Time : ") + s.KillUnDecTime + days + L +           //
           Tr(".Kill Undecoded : ") + SwitchText(s.KillUnDecoded) + L + L +  //
           Tr(".Decoded Time : ") + s.KillDecodedTime + days + L +           //
           Tr(".Kill Decoded : ") + SwitchText(s.KillDecoded) + L +          //
           Tr(".7plus Files Ext. : ") + s.SplitPattern + L + L +             //
           Tr(".Info to Message : ") + SwitchText(s.Info2Message) + L +      //
           Tr(".Info Files Time. : ") + s.KillInfoTime + days + L +          //
           Tr(".Kill Info Files : ") + SwitchText(s.KillInfo) + L +          //
           Tr(".Info Files Ext. : ") + s.InfoPattern + L + L +               //
           Tr(".Move Archives : ") + SwitchText(s.MoveArchives) + L +        //
           Tr(".Archives Ext. : ") + s.ArchPattern + L +                     //
           Tr(".Archives Path : ") + s.MovedPath + L + L +                   //
           Tr(".Your Callsign : ") + s.YourCall + L +                        //
           Tr(".Run Mode : ") + SummaryRunModeName(s.RunMode) + L;
}

}  // namespace tarvex
