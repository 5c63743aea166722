// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "model/SetupDialogModel.h"
#include "ui/WindowStateView.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace tarvex {
class SetupDialogCommands;
}

namespace tarvex::ui {

class Panel;
class PanelButton;

// The setup dialog TARVUP: the five switches on the left, the day boxes beside them, the
// labelled text boxes on the right, the run-mode list and the three buttons along the bottom.
// A thin view over SetupDialogModel: every edit goes into the model at once, and the model's
// state (texts, check marks, greyed controls, the window) is rendered whenever it changes.
// The program closes the dialog; the view only follows.
class SetupDialog : public QWidget {
    Q_OBJECT
public:
    SetupDialog(SetupDialogCommands& commands, std::shared_ptr<SetupDialogModel> model);

    const SetupDialogModel& model() const { return *model_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The tab-order positions of the controls that take the focus, gathered as they are made.
    using TabOrder = std::vector<std::pair<int, QWidget*>>;

    // Cancel where it is enabled; on a first run only Save Setup closes the dialog.
    void Cancel();
    void CreateControls();
    void CreateButtons(TabOrder& tabOrder);
    void CreatePicture();
    void CreateFields(TabOrder& tabOrder);
    void CreateBoxes(TabOrder& tabOrder);
    void CreateCombo(TabOrder& tabOrder);
    void CreateLabels();
    void ConnectEdits();
    void Bind();
    void Render();
    void RenderWindow();
    void RenderCombo();
    // A field stores its text when it loses the focus; this does it for the focused one now.
    void StoreField(QObject* field);

    QLineEdit* Field(SetupField field) const { return fields_[static_cast<std::size_t>(field)]; }
    QCheckBox* Box(SetupBox box) const { return boxes_[static_cast<std::size_t>(box)]; }
    QWidget* Control(SetupControl control) const;

    SetupDialogCommands& commands_;
    // Held until this widget is gone, so the model outlives every handler that uses it.
    std::shared_ptr<SetupDialogModel> model_;
    WindowStateView windowState_;
    bool wasVisible_ = false;

    Panel* VSElastic1 = nullptr;
    PanelButton* VSElastic2 = nullptr;  // Cancel
    PanelButton* VSElastic3 = nullptr;  // Save Setup
    PanelButton* VSElastic4 = nullptr;  // Help
    QLabel* Picture1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    std::array<QLineEdit*, kSetupFieldCount> fields_{};
    std::array<QCheckBox*, kSetupBoxCount> boxes_{};
    Subscription modelSubscription_;
    Subscription windowSubscription_;
};

}  // namespace tarvex::ui
