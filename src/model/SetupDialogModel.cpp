// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/SetupDialogModel.h"

#include <utility>

namespace tarvex {
namespace {

// Keeps what the setup dialog shows and the settings record in step. Construction and Load push
// the record through the same setters that edits use, so the check box rules run and listeners are
// told on loading too. A check box writes its setting as soon as it changes state, while texts and
// the run mode wait in the model until StoreText or StoreRunMode copies them over. The record is
// held by reference, so it must outlive the model.
struct BoxBinding {
    SetupBox box;
    // A pointer to the member rather than a copied value, so Load reads the setting at the moment
    // it reaches the box.
    Switch Settings::*setting;
};

// The setting each text box edits.
std::string Settings::*FieldSetting(SetupField field) {
    switch (field) {
        case SetupField::Txt_Call:
            return &Settings::YourCall;
        case SetupField::Txt_InfPattern:
            return &Settings::InfoPattern;
        case SetupField::Txt_ArcExt:
            return &Settings::ArchPattern;
        case SetupField::Txt_SplitPattern:
            return &Settings::SplitPattern;
        case SetupField::Txt_ArcPath:
            return &Settings::MovedPath;
        case SetupField::Txt_InfoFilesDays:
            return &Settings::KillInfoTime;
        case SetupField::Txt_DecodedDays:
            return &Settings::KillDecodedTime;
        case SetupField::Txt_UndecodedDays:
            return &Settings::KillUnDecTime;
    }
    // Reached only by a value that is none of the enumerators.
    return &Settings::YourCall;
}

}  // namespace

SetupDialogModel::SetupDialogModel(Settings& settings) : settings_(settings) {
    // The day limits start disabled to match boxes that start unchecked: for a setting of 0
    // SetChecked finds no change and returns, so no rule would disable them.
    enabled_.fill(true);
    for (auto control : {SetupControl::Txt_InfoFilesDays, SetupControl::Txt_DecodedDays,
                         SetupControl::Txt_UndecodedDays, SetupControl::Label6,
                         SetupControl::Label7, SetupControl::Label8})
        enabled_[Index(control)] = false;
    Load();
    window.Raise();
}

void SetupDialogModel::Load() {
    for (int i = 0; i < kSetupFieldCount; ++i) {
        const auto field = static_cast<SetupField>(i);
        SetText(field, settings_.*FieldSetting(field));
    }
    SetComboText(RunModeName(settings_.RunMode));

    // With Info2Message 1 and KillInfo 0 in the record, the first entry sets KillInfo to 1, and
    // the third to read it finds the box already as it should be. A value read beforehand would
    // uncheck the locked box again.
    const BoxBinding boxes[] = {
        {SetupBox::Chk3D_Inf2Msg, &Settings::Info2Message},
        {SetupBox::Chk3D_KillInfo, &Settings::KillInfo},
        {SetupBox::Chk3D_KillUnDecoded, &Settings::KillUnDecoded},
        {SetupBox::Chk3D_KillDecoded, &Settings::KillDecoded},
        {SetupBox::Chk3D_MoveArc, &Settings::MoveArchives},
    };
    // Each read as the one before has left the record: checking Info to Message checks Kill
    // Info Files too.
    for (const auto& binding : boxes) SetChecked(binding.box, settings_.*binding.setting != 0);
}

void SetupDialogModel::SetText(SetupField field, std::string text) {
    if (texts_[Index(field)] == text) return;
    texts_[Index(field)] = std::move(text);
    Notify();
}

void SetupDialogModel::StoreText(SetupField field) {
    settings_.*FieldSetting(field) = texts_[Index(field)];
}

void SetupDialogModel::SetChecked(SetupBox box, bool checked) {
    if (checked_[Index(box)] == checked) return;
    // Stored before the rule runs, because the rule's SetEnabled calls notify listeners, which
    // then already see the new state. The record is complete only by the last Notify.
    checked_[Index(box)] = checked;
    ApplyRule(box, checked);
    Notify();
}

void SetupDialogModel::ApplyRule(SetupBox box, bool checked) {
    const Switch value = checked ? 1 : 0;
    auto enableDays = [&](SetupControl days, SetupControl label) {
        SetEnabled(days, checked);
        SetEnabled(label, checked);
    };
    switch (box) {
        case SetupBox::Chk3D_KillDecoded:
            enableDays(SetupControl::Txt_DecodedDays, SetupControl::Label7);
            settings_.KillDecoded = value;
            break;
        case SetupBox::Chk3D_KillUnDecoded:
            enableDays(SetupControl::Txt_UndecodedDays, SetupControl::Label8);
            settings_.KillUnDecoded = value;
            break;
        case SetupBox::Chk3D_KillInfo:
            enableDays(SetupControl::Txt_InfoFilesDays, SetupControl::Label6);
            settings_.KillInfo = value;
            break;
        case SetupBox::Chk3D_MoveArc:
            settings_.MoveArchives = value;
            break;
        case SetupBox::Chk3D_Inf2Msg:
            if (checked) {
                // Messages are made from information files and the files then deleted, so
                // their deletion is on and locked while this box is checked.
                SetChecked(SetupBox::Chk3D_KillInfo, true);
                // Comes after SetChecked, whose own rule has just enabled the days box and its
                // label.
                for (auto control : {SetupControl::Chk3D_KillInfo, SetupControl::Txt_InfoFilesDays,
                                     SetupControl::Label6})
                    SetEnabled(control, false);
                // Needed when the box was already checked: SetChecked then returns early and
                // writes nothing.
                settings_.KillInfo = 1;
            } else if (Checked(SetupBox::Chk3D_KillInfo)) {
                // Unlocking does not bring back an earlier unchecked state: Kill Info Files stays
                // checked, so its day limit becomes editable.
                for (auto control : {SetupControl::Chk3D_KillInfo, SetupControl::Txt_InfoFilesDays,
                                     SetupControl::Label6})
                    SetEnabled(control, true);
                settings_.KillInfo = 1;
            }
            settings_.Info2Message = value;
            break;
    }
}

void SetupDialogModel::SetEnabled(SetupControl control, bool enabled) {
    if (enabled_[Index(control)] == enabled) return;
    enabled_[Index(control)] = enabled;
    Notify();
}

void SetupDialogModel::SetComboText(std::string text) {
    int index = -1;
    // Looked up before the text is moved away below; a text that matches no name leaves -1.
    for (std::size_t i = 0; i < RunModeNames.size(); ++i)
        if (text == RunModeName(static_cast<int>(i))) index = static_cast<int>(i);
    if (text == comboText_ && index == comboIndex_) return;
    comboText_ = std::move(text);
    comboIndex_ = index;
    Notify();
}

void SetupDialogModel::SelectComboEntry(int index) {
    // Going through the name changes text and index together, with one notification.
    SetComboText(RunModeName(index));
}

void SetupDialogModel::StoreRunMode() {
    settings_.RunMode = static_cast<std::int16_t>(comboIndex_);
}

Settings SetupDialogModel::SettingsToSave() const {
    // Works on a copy, so the live record stays as it is. Edits not yet stored from the other five
    // text boxes or the run mode are not included.
    Settings record = settings_;
    for (auto field : {SetupField::Txt_InfoFilesDays, SetupField::Txt_DecodedDays,
                       SetupField::Txt_UndecodedDays})
        record.*FieldSetting(field) = Text(field);
    return record;
}

}  // namespace tarvex
