// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <array>
#include <vector>

#include "model/Observable.h"
#include "ui/WindowStateView.h"

namespace tarvex {
class FileList;
class MainWindowCommands;
class MainWindowModel;
class StatusLine;
}  // namespace tarvex

namespace tarvex::ui {

class FileListModel;
class FileListView;
class Panel;
class PanelButton;

// The main window TARVEX: the status line, the file list, the version line and the ten
// buttons on one grey panel, without a title bar. A thin view over the main window's model,
// the status line and the file list; what its controls ask for goes to `commands`.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow(MainWindowModel& model, FileList& list, StatusLine& statusLine,
               MainWindowCommands& commands);

    // The ten buttons, in the tab order.
    static constexpr int kButtonCount = 10;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreateControls();
    void ConnectActions();
    void Bind();

    void RenderButtons();
    void RenderOnTop();
    void RenderStatusLine();
    void RenderSelection();
    void RenderListName();

    MainWindowModel& model_;
    FileList& list_;
    StatusLine& statusLine_;
    MainWindowCommands& commands_;
    WindowStateView windowState_;
    Panel* VSElastic1 = nullptr;
    FileListView* SSFile1 = nullptr;
    FileListModel* entries_ = nullptr;
    Panel* VSElastic2 = nullptr;
    Panel* VSElastic3 = nullptr;
    std::array<PanelButton*, kButtonCount> buttons_{};
    bool renderingSelection_ = false;
    std::vector<Subscription> subscriptions_;
};

}  // namespace tarvex::ui
