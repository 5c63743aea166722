#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace tarvex {

// A plain-C++ change notification: a model calls Notify() after it changed, and the
// Qt view that renders the model subscribes to redraw. Listeners live as long as the model.
class Observable {
public:
    using Listener = std::function<void()>;

    void Subscribe(Listener listener) { listeners_.push_back(std::move(listener)); }

protected:
    void Notify() const {
        for (const auto& listener : listeners_) listener();
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace tarvex
