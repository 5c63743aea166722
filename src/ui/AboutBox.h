// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <memory>

#include "model/AboutModel.h"
#include "ui/WindowStateView.h"

class QLabel;

namespace tarvex {
class AboutCommands;
}

namespace tarvex::ui {

class Panel;

// The about box TARVABT: the program's name, version, purpose and author on a grey panel,
// with a distribution notice below. A double-click on the panel closes it; one on the notice
// does not. Closing it from its title bar closes it the same way.
class AboutBox : public QWidget {
    Q_OBJECT
public:
    AboutBox(AboutCommands& commands, std::shared_ptr<AboutModel> model);

    const AboutModel& model() const { return *model_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    AboutCommands& commands_;
    std::shared_ptr<AboutModel> model_;
    WindowStateView windowState_;
    Panel* VSElastic1 = nullptr;
    QLabel* Label1 = nullptr;
    Subscription windowSubscription_;
};

}  // namespace tarvex::ui
