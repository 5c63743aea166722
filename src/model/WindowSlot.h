// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "model/Observable.h"

namespace tarvex {

// The lifetime of a secondary window's model: it does not exist until first referred to,
// is created hidden, and is destroyed when the window closes. Subscribers hear of both.
// A view keeps the model alive through its shared pointer until the widget itself is gone,
// so a window may close itself from one of its own event handlers.
// Model must have a `WindowState window` member.
template <typename Model>
class WindowSlot : public Observable {
public:
    using Factory = std::function<std::shared_ptr<Model>()>;
    explicit WindowSlot(Factory factory) : factory_(std::move(factory)) {}

    // The window's model, created hidden when it does not exist.
    Model& Get() {
        if (!model_) {
            model_ = factory_();
            Notify();
        }
        return *model_;
    }
    std::shared_ptr<Model> Current() const { return model_; }
    bool Exists() const { return model_ != nullptr; }
    void Close() {
        if (!model_) return;
        model_->window.SetVisible(false);
        model_.reset();
        Notify();
    }

private:
    Factory factory_;
    std::shared_ptr<Model> model_;
};

}  // namespace tarvex
