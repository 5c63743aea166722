// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/SetupDialogModel.h"

namespace tarvex::test {
namespace {

class SetupDialogModelTest : public ::testing::Test {
protected:
    Settings settings;
};

TEST_F(SetupDialogModelTest, LoadCopiesTheRecordAndGreysTheDayBoxesOfSwitchesThatAreOff) {
    settings.YourCall = "DL1ABC";
    settings.RunMode = 3;
    settings.KillDecodedTime = "5";
    settings.KillDecoded = 1;
    const SetupDialogModel dialog(settings);
    EXPECT_EQ(dialog.Text(SetupField::Txt_Call), "DL1ABC");
    EXPECT_EQ(dialog.Text(SetupField::Txt_DecodedDays), "5");
    EXPECT_EQ(dialog.ComboText(), "Run Iconic and Exit");
    EXPECT_EQ(dialog.ComboIndex(), 3);
    EXPECT_TRUE(dialog.Checked(SetupBox::Chk3D_KillDecoded));
    EXPECT_TRUE(dialog.Enabled(SetupControl::Txt_DecodedDays));
    EXPECT_TRUE(dialog.Enabled(SetupControl::Label7));
    EXPECT_FALSE(dialog.Enabled(SetupControl::Txt_UndecodedDays));
    EXPECT_FALSE(dialog.Enabled(SetupControl::Label8));
    EXPECT_FALSE(dialog.Enabled(SetupControl::Txt_InfoFilesDays));
    EXPECT_TRUE(dialog.Enabled(SetupControl::VSElastic2));
    EXPECT_EQ(dialog.window.raiseRequests(), 1);
    EXPECT_FALSE(dialog.window.visible());
}

TEST_F(SetupDialogModelTest, RunModeOutsideTheListShowsNoEntry) {
    settings.RunMode = 6;
    const SetupDialogModel dialog(settings);
    EXPECT_EQ(dialog.ComboText(), "");
    EXPECT_EQ(dialog.ComboIndex(), -1);
}

TEST_F(SetupDialogModelTest, InfoToMessageLocksKillInfoFilesAndReleasesItOnUncheck) {
    SetupDialogModel dialog(settings);
    dialog.SetChecked(SetupBox::Chk3D_Inf2Msg, true);
    EXPECT_TRUE(dialog.Checked(SetupBox::Chk3D_KillInfo));
    EXPECT_FALSE(dialog.Enabled(SetupControl::Chk3D_KillInfo));
    EXPECT_FALSE(dialog.Enabled(SetupControl::Txt_InfoFilesDays));
    EXPECT_FALSE(dialog.Enabled(SetupControl::Label6));
    EXPECT_EQ(settings.Info2Message, 1);
    EXPECT_EQ(settings.KillInfo, 1);

    dialog.SetChecked(SetupBox::Chk3D_Inf2Msg, false);
    EXPECT_TRUE(dialog.Checked(SetupBox::Chk3D_KillInfo));
    EXPECT_TRUE(dialog.Enabled(SetupControl::Chk3D_KillInfo));
    EXPECT_TRUE(dialog.Enabled(SetupControl::Txt_InfoFilesDays));
    EXPECT_TRUE(dialog.Enabled(SetupControl::Label6));
    EXPECT_EQ(settings.Info2Message, 0);
    EXPECT_EQ(settings.KillInfo, 1);
}

TEST_F(SetupDialogModelTest, OpeningWithInfoToMessageSetsKillInfoInMemory) {
    settings.Info2Message = 1;
    settings.KillInfo = 0;
    const SetupDialogModel dialog(settings);
    EXPECT_EQ(settings.KillInfo, 1);
    EXPECT_TRUE(dialog.Checked(SetupBox::Chk3D_KillInfo));
    EXPECT_FALSE(dialog.Enabled(SetupControl::Chk3D_KillInfo));
}

TEST_F(SetupDialogModelTest, EachSwitchBoxSetsItsSwitchAndDayBox) {
    struct Case {
        SetupBox box;
        Switch Settings::*setting;
        SetupControl days;
    };
    const Case cases[] = {
        {SetupBox::Chk3D_KillDecoded, &Settings::KillDecoded, SetupControl::Txt_DecodedDays},
        {SetupBox::Chk3D_KillUnDecoded, &Settings::KillUnDecoded, SetupControl::Txt_UndecodedDays},
        {SetupBox::Chk3D_KillInfo, &Settings::KillInfo, SetupControl::Txt_InfoFilesDays},
    };
    for (const auto& c : cases) {
        SetupDialogModel dialog(settings);
        dialog.SetChecked(c.box, true);
        EXPECT_EQ(settings.*c.setting, 1);
        EXPECT_TRUE(dialog.Enabled(c.days));
        dialog.SetChecked(c.box, false);
        EXPECT_EQ(settings.*c.setting, 0);
        EXPECT_FALSE(dialog.Enabled(c.days));
    }
    SetupDialogModel dialog(settings);
    dialog.SetChecked(SetupBox::Chk3D_MoveArc, true);
    EXPECT_EQ(settings.MoveArchives, 1);
}

TEST_F(SetupDialogModelTest, UncheckingKeepsTheDayTextForTheNextSave) {
    settings.KillDecoded = 1;
    settings.KillDecodedTime = "3";
    SetupDialogModel dialog(settings);
    dialog.SetChecked(SetupBox::Chk3D_KillDecoded, false);
    EXPECT_FALSE(dialog.Enabled(SetupControl::Txt_DecodedDays));
    EXPECT_EQ(dialog.Text(SetupField::Txt_DecodedDays), "3");
}

TEST_F(SetupDialogModelTest, EditsReachTheRecordOnlyWhenTheFieldLosesTheFocus) {
    settings.YourCall = "OLD";
    SetupDialogModel dialog(settings);
    dialog.SetText(SetupField::Txt_Call, "DL1ABC");
    EXPECT_EQ(settings.YourCall, "OLD");
    dialog.StoreText(SetupField::Txt_Call);
    EXPECT_EQ(settings.YourCall, "DL1ABC");

    dialog.SetText(SetupField::Txt_UndecodedDays, "10 days");
    dialog.StoreText(SetupField::Txt_UndecodedDays);
    EXPECT_EQ(settings.KillUnDecTime, "10 days");
}

TEST_F(SetupDialogModelTest, ComboTextSelectsOnlyAnExactName) {
    SetupDialogModel dialog(settings);
    dialog.SetComboText("Run Normal");
    dialog.StoreRunMode();
    EXPECT_EQ(settings.RunMode, 2);
    dialog.SetComboText("Run Fast");
    EXPECT_EQ(dialog.ComboIndex(), -1);
    dialog.StoreRunMode();
    EXPECT_EQ(settings.RunMode, -1);
    dialog.SelectComboEntry(4);
    EXPECT_EQ(dialog.ComboText(), "Run Normal and Exit");
}

TEST(SetupDialogSlotTest, CreatedOnFirstReferenceAndGoneAfterClose) {
    Settings settings;
    SetupDialogSlot slot(settings);
    // What a view of the slot finds each time it hears of a change, once for each change of
    // what it finds: whether the dialog is there, and if so whether it is shown.
    std::vector<std::string> seen;
    const Subscription subscription = slot.Subscribe([&] {
        const auto current = slot.Current();
        const std::string found = !current                    ? "gone"
                                  : current->window.visible() ? "shown"
                                                              : "hidden";
        if (seen.empty() || seen.back() != found) seen.push_back(found);
    });
    EXPECT_FALSE(slot.Exists());
    SetupDialogModel& first = slot.Get();
    EXPECT_EQ(&first, &slot.Get());
    EXPECT_EQ(seen, std::vector<std::string>{"hidden"});
    auto kept = slot.Current();
    slot.Close();
    EXPECT_FALSE(slot.Exists());
    EXPECT_FALSE(kept->window.visible());
    EXPECT_EQ(seen, (std::vector<std::string>{"hidden", "gone"}));
}

}  // namespace
}  // namespace tarvex::test
