// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <memory>

#include "model/ViewerModel.h"
#include "ui/WindowStateView.h"

class QPlainTextEdit;

namespace tarvex {
class ViewerCommands;
}

namespace tarvex::ui {

class Panel;

// The text viewer TARVSHOW: one information file's text in a small box without scroll bars.
// The user may move about in the text and even change it; nothing is ever saved. A
// double-click on the text closes the viewer.
class TextViewer : public QWidget {
    Q_OBJECT
public:
    TextViewer(ViewerCommands& commands, std::shared_ptr<ViewerModel> model);

    const ViewerModel& model() const { return *model_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RenderText();

    ViewerCommands& commands_;
    std::shared_ptr<ViewerModel> model_;
    WindowStateView windowState_;
    Panel* VSElastic1 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    Subscription textSubscription_;
    Subscription windowSubscription_;
};

}  // namespace tarvex::ui
