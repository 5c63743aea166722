// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QRect>
#include <QString>
#include <QWidget>
#include <span>

namespace tarvex::test {

// Where a control of a window is held, in twips from the window's top-left corner; on the
// screen 15 twips make a pixel.
struct HeldPlace {
    const char* name;
    int left, top, width, height;

    QRect Pixels() const { return {left / 15, top / 15, width / 15, height / 15}; }
};

// The expected places of the main window's and the setup dialog's controls, the one table the
// tests of both windows read.
inline constexpr HeldPlace kMainWindowPlaces[] = {
    {"VSElastic1", 0, 0, 4275, 2895},       {"SSFile1", 120, 600, 1815, 2190},
    {"VSElastic2", 120, 120, 4035, 375},    {"VSElastic3", 2040, 2400, 2115, 375},
    {"cmd7decode", 2040, 600, 1035, 315},   {"cmdOld7plus", 3120, 600, 1035, 315},
    {"cmdArchive", 2040, 960, 1035, 315},   {"cmdInfoFiles", 3120, 960, 1035, 315},
    {"cmdHelp", 2040, 1320, 1035, 315},     {"cmdAbout", 3120, 1320, 1035, 315},
    {"cmdSetup", 2040, 1680, 1035, 315},    {"cmdClose", 3120, 1680, 1035, 315},
    {"cmdMinimize", 2040, 2040, 1035, 315}, {"cmdOnTop", 3120, 2040, 1035, 315},
};

inline constexpr HeldPlace kSetupDialogPlaces[] = {
    {"VSElastic4", 4680, 1860, 1155, 315},
    {"VSElastic3", 3480, 1860, 1155, 315},
    {"VSElastic2", 2280, 1860, 1155, 315},
    {"Txt_Call", 4320, 1260, 1515, 285},
    {"Txt_InfPattern", 4320, 960, 1515, 285},
    {"Chk3D_MoveArc", 60, 60, 1635, 315},
    {"Chk3D_Inf2Msg", 60, 420, 1635, 315},
    {"Chk3D_KillInfo", 60, 780, 1635, 315},
    {"Chk3D_KillDecoded", 60, 1140, 1635, 315},
    {"Chk3D_KillUnDecoded", 60, 1500, 1635, 315},
    {"Txt_InfoFilesDays", 1740, 780, 375, 285},
    {"Txt_DecodedDays", 1740, 1140, 375, 285},
    {"Txt_UndecodedDays", 1740, 1500, 375, 285},
    {"Combo1", 60, 1860, 2175, 300},
    {"Txt_ArcPath", 4320, 60, 1515, 285},
    {"Txt_ArcExt", 4320, 360, 1515, 285},
    {"Txt_SplitPattern", 4320, 660, 1515, 285},
    {"Label5", 2760, 120, 1515, 195},
    {"Label2", 2820, 420, 1455, 195},
    {"Label1", 3060, 720, 1215, 195},
    {"Label3", 3120, 1020, 1155, 195},
    {"Label4", 3240, 1320, 1035, 195},
    {"Label6", 2160, 840, 495, 195},
    {"Label7", 2160, 1200, 495, 195},
    {"Label8", 2160, 1560, 495, 195},
};

// Every control of `places` is in `window`, where it is held.
inline void ExpectHeldPlaces(QWidget* window, std::span<const HeldPlace> places) {
    for (const HeldPlace& place : places) {
        auto* control = window->findChild<QWidget*>(QString::fromLatin1(place.name));
        if (control == nullptr) {
            ADD_FAILURE() << "no control " << place.name;
            continue;
        }
        EXPECT_EQ(QRect(control->mapTo(window, QPoint(0, 0)), control->size()), place.Pixels())
            << place.name;
    }
}

}  // namespace tarvex::test
