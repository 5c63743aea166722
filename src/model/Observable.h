// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tarvex {

// A plain-C++ change notification: a model calls Notify() after it changed, and the Qt view
// that renders the model subscribes to redraw. A listener hears the model for as long as the
// Subscription it got back is alive; either side may go first.
class Observable {
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<const std::function<void()>> listener;
    };
    struct Registry {
        std::uint64_t nextId = 0;
        std::vector<Entry> entries;
        bool modelAlive = true;
    };

public:
    using Listener = std::function<void()>;

    // Ends its listener's subscription when destroyed or reset.
    class [[nodiscard]] Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept
            : registry_(std::move(other.registry_)), id_(other.id_) {}
        Subscription& operator=(Subscription&& other) noexcept {
            if (this != &other) {
                Reset();
                registry_ = std::move(other.registry_);
                id_ = other.id_;
            }
            return *this;
        }
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Reset(); }

        void Reset() {
            if (const std::shared_ptr<Registry> registry = registry_.lock()) {
                auto& entries = registry->entries;
                std::erase_if(entries, [this](const Entry& e) { return e.id == id_; });
            }
            registry_.reset();
        }

    private:
        friend class Observable;
        Subscription(const std::shared_ptr<Registry>& registry, std::uint64_t id)
            : registry_(registry), id_(id) {}
        std::weak_ptr<Registry> registry_;
        std::uint64_t id_ = 0;
    };

    Observable() = default;
    // A copy of a model starts with no listeners of its own.
    Observable(const Observable&) : Observable() {}
    Observable& operator=(const Observable&) { return *this; }
    ~Observable() { registry_->modelAlive = false; }

    [[nodiscard]] Subscription Subscribe(Listener listener) {
        const std::uint64_t id = registry_->nextId++;
        registry_->entries.push_back({id, std::make_shared<const Listener>(std::move(listener))});
        return Subscription(registry_, id);
    }

protected:
    // Calls the listeners subscribed when the change began that are still subscribed when their
    // turn comes: one that subscribes in answer hears the next change, one that unsubscribes is
    // not called, and the model may even be destroyed by a listener.
    void Notify() const {
        const std::shared_ptr<Registry> registry = registry_;
        const std::vector<Entry> listeners = registry->entries;
        for (const Entry& entry : listeners) {
            if (!registry->modelAlive) return;
            const auto& current = registry->entries;
            const bool subscribed = std::any_of(current.begin(), current.end(),
                                                [&](const Entry& e) { return e.id == entry.id; });
            if (subscribed) (*entry.listener)();
        }
    }

private:
    std::shared_ptr<Registry> registry_ = std::make_shared<Registry>();
};

using Subscription = Observable::Subscription;

}  // namespace tarvex
