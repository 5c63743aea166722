// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "model/Observable.h"
#include "model/WindowSlot.h"
#include "ui/FontSubstitutions.h"
#include "ui/KeyboardFocus.h"

namespace tarvex::ui {

// Keeps a secondary window's widget in step with its slot: a widget, rendered from the model,
// for each model the slot creates, made when the model's window is first shown, and deleted
// once the slot has closed. A window only touched while hidden (the start-up run sets up the
// setup dialog's day boxes) costs no widget. The widget holds its model until it is deleted,
// so one of its own handlers may close it. `closed` runs when a widget has gone. Each widget
// is made with `commands`, what its controls ask of the program.
template <typename Widget, typename Model, typename Commands>
class WindowFollower {
public:
    WindowFollower(WindowSlot<Model>& slot, Commands& commands, std::function<void()> closed)
        : slot_(slot), commands_(commands), closed_(std::move(closed)) {
        slotSubscription_ = slot_.Subscribe([this] {
            Follow();
            // A new model: its widget follows its window from now on.
            windowSubscription_.Reset();
            if (const std::shared_ptr<Model> model = slot_.Current())
                windowSubscription_ = model->window.Subscribe([this] { Follow(); });
        });
    }
    ~WindowFollower() { delete widget_; }
    WindowFollower(const WindowFollower&) = delete;
    WindowFollower& operator=(const WindowFollower&) = delete;

    // The widget while its window exists, null otherwise.
    Widget* widget() const { return widget_; }

private:
    void Follow() {
        const std::shared_ptr<Model> model = slot_.Current();
        if (widget_ && (!model || &widget_->model() != model.get())) {
            widget_->hide();
            widget_->deleteLater();
            widget_ = nullptr;
            closed_();
        }
        if (model && !widget_ && model->window.visible()) {
            InstallFontSubstitutions();
            widget_ = new Widget(commands_, model);
            // A window that opens takes the keyboard, with or without a window manager.
            GiveKeyboardTo(widget_);
        }
    }

    WindowSlot<Model>& slot_;
    Commands& commands_;
    std::function<void()> closed_;
    Widget* widget_ = nullptr;
    Subscription slotSubscription_;
    Subscription windowSubscription_;
};

}  // namespace tarvex::ui
