// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <functional>
#include <utility>

namespace tarvex {

// A plain-C++ change notification: a model calls Notify() after it changed, and the
// Qt view that renders the model subscribes to redraw. Listeners live as long as the model.
class Observable {
public:
    using Listener = std::function<void()>;

    void Subscribe(Listener listener) { listeners_.push_back(std::move(listener)); }

protected:
    // A listener may subscribe another (a view made in answer to the change): the deque keeps
    // every listener where it is while others are added, and a new one hears the next change.
    void Notify() const {
        for (std::size_t i = 0, count = listeners_.size(); i < count; ++i) listeners_[i]();
    }

private:
    std::deque<Listener> listeners_;
};

}  // namespace tarvex
