// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Views.h"

#include "driver/Program.h"
#include "ui/AboutBox.h"
#include "ui/FontSubstitutions.h"
#include "ui/MainWindow.h"
#include "ui/SetupDialog.h"
#include "ui/TextViewer.h"

namespace tarvex::ui {
namespace {

// Keeps a secondary window's widget in step with its slot: a widget, rendered from the model,
// for each model the slot creates, made when the model's window is first shown; the widget
// deleted once the slot has closed. A window that is only touched while hidden (the start-up
// run sets up the setup dialog's day boxes) costs no widget until somebody shows it. The
// widget holds the model until it is deleted, so a handler of its own may close it.
template <typename Widget, typename Model>
void Follow(WindowSlot<Model>& slot, QPointer<Widget>& widget, std::weak_ptr<Views*> views,
            Program& program) {
    auto follow = [&slot, &widget, views, &program] {
        if (views.expired()) return;
        const std::shared_ptr<Model> model = slot.Current();
        if (widget && (!model || &widget->model() != model.get())) {
            widget->hide();
            widget->deleteLater();
            widget = nullptr;
        }
        if (model && !widget && model->window.visible()) {
            InstallFontSubstitutions();
            widget = new Widget(program, model);
        }
    };
    slot.Subscribe([&slot, follow] {
        follow();
        // A new model: its widget follows its window from now on.
        if (const std::shared_ptr<Model> model = slot.Current()) model->window.Subscribe(follow);
    });
}

}  // namespace

Views::Views(Program& program)
    : mainWindow_(std::make_unique<MainWindow>(program)), self_(std::make_shared<Views*>(this)) {
    Follow(program.setupDialog, setupDialog_, self_, program);
    Follow(program.viewer, viewer_, self_, program);
    Follow(program.about, aboutBox_, self_, program);
}

Views::~Views() {
    delete setupDialog_.data();
    delete viewer_.data();
    delete aboutBox_.data();
}

SetupDialog* Views::setupDialog() const {
    return setupDialog_;
}
TextViewer* Views::viewer() const {
    return viewer_;
}
AboutBox* Views::aboutBox() const {
    return aboutBox_;
}

}  // namespace tarvex::ui
