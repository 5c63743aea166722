// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <memory>
#include <string>

#include "model/Observable.h"
#include "model/WindowSlot.h"
#include "model/WindowState.h"
#include "settings/Settings.h"

namespace tarvex {

// The setup dialog's text boxes, named after their controls.
enum class SetupField {
    Txt_Call,
    Txt_InfPattern,
    Txt_ArcExt,
    Txt_SplitPattern,
    Txt_ArcPath,
    Txt_InfoFilesDays,
    Txt_DecodedDays,
    Txt_UndecodedDays,
};
inline constexpr int kSetupFieldCount = 8;

// Its five check boxes.
enum class SetupBox {
    Chk3D_MoveArc,
    Chk3D_Inf2Msg,
    Chk3D_KillInfo,
    Chk3D_KillDecoded,
    Chk3D_KillUnDecoded
};
inline constexpr int kSetupBoxCount = 5;

// The controls whose enabled state the program changes.
enum class SetupControl {
    Txt_InfoFilesDays,
    Txt_DecodedDays,
    Txt_UndecodedDays,
    Label6,  // "Days" of the information files
    Label7,  // "Days" of the decoded parts
    Label8,  // "Days" of the undecoded parts
    Chk3D_KillInfo,
    VSElastic2,  // the Cancel button
};
inline constexpr int kSetupControlCount = 8;

// The setup dialog TARVUP without its widgets: what each control shows, which are enabled,
// and the rules that keep the check boxes and the settings record in step. Every edit goes
// into the settings record at once: a text box's when it loses the focus, a check box's when
// it changes state.
class SetupDialogModel : public Observable {
public:
    // Creating the dialog runs its load: the run-mode list, Load, and a raise to the front.
    explicit SetupDialogModel(Settings& settings);

    // Shows the settings record: every text box, the run mode, and the check boxes in the
    // order their rules need (Info to Message, which locks Kill Info Files, first), each set
    // as a click would set it.
    void Load();

    const std::string& Text(SetupField field) const { return texts_[Index(field)]; }
    void SetText(SetupField field, std::string text);
    // The text box lost the focus: its text becomes the setting.
    void StoreText(SetupField field);

    bool Checked(SetupBox box) const { return checked_[Index(box)]; }
    // Sets a check box, by a click or by the program; a change of state applies its rule.
    void SetChecked(SetupBox box, bool checked);

    bool Enabled(SetupControl control) const { return enabled_[Index(control)]; }
    void SetEnabled(SetupControl control, bool enabled);

    // The run-mode combo box Combo1: the names of RunModeNames, an editable text, and the
    // index of the selected entry (-1 when none).
    const std::string& ComboText() const { return comboText_; }
    int ComboIndex() const { return comboIndex_; }
    // Typing or setting the text selects the entry of exactly that name, or none.
    void SetComboText(std::string text);
    void SelectComboEntry(int index);
    // Combo1 lost the focus: the selected index becomes RunMode.
    void StoreRunMode();

    // The record as "Save Setup" saves it: the settings, with the day limits as their text
    // boxes show them, whether or not a box has lost the focus since it was edited.
    Settings SettingsToSave() const;

    // Shown, enabled, raised: the dialog window itself.
    WindowState window;

private:
    template <typename E>
    static std::size_t Index(E e) {
        return static_cast<std::size_t>(e);
    }
    void ApplyRule(SetupBox box, bool checked);

    Settings& settings_;
    std::array<std::string, kSetupFieldCount> texts_;
    std::array<bool, kSetupBoxCount> checked_{};
    std::array<bool, kSetupControlCount> enabled_{};
    std::string comboText_;
    int comboIndex_ = -1;
};

// The setup dialog's lifetime: created hidden on first reference, destroyed when it closes.
class SetupDialogSlot : public WindowSlot<SetupDialogModel> {
public:
    explicit SetupDialogSlot(Settings& settings)
        : WindowSlot([&settings] { return std::make_shared<SetupDialogModel>(settings); }) {}
};

}  // namespace tarvex
