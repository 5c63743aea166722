// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "model/Signal.h"

namespace tarvex::test {
namespace {

// Checks how a Signal and the Subscription objects it hands out end each other. Subscribe ties a
// callback to the life of the returned Subscription, and Notify runs the callbacks still tied. The
// tests end that tie from both sides, before, after and in the middle of a Notify, and count the
// calls that got through.
TEST(ObservableTest, ASubscriptionHearsEveryChangeUntilItIsDestroyedOrReset) {
    Signal signal;
    int heard = 0;
    {
        const Subscription subscription = signal.Subscribe([&] { ++heard; });
        signal.Notify();
        signal.Notify();
    }
    signal.Notify();
    EXPECT_EQ(heard, 2);

    Subscription reset = signal.Subscribe([&] { ++heard; });
    reset.Reset();
    signal.Notify();
    EXPECT_EQ(heard, 2);

    // A moved subscription goes on hearing; the one it was moved from ends nothing.
    Subscription first = signal.Subscribe([&] { ++heard; });
    Subscription moved = std::move(first);
    first.Reset();
    signal.Notify();
    EXPECT_EQ(heard, 3);
}

TEST(ObservableTest, ASubscriptionMayOutliveItsModel) {
    int heard = 0;
    Subscription subscription;
    {
        Signal signal;
        subscription = signal.Subscribe([&] { ++heard; });
        signal.Notify();
    }
    subscription.Reset();  // the model is gone; nothing to do, nothing touched
    EXPECT_EQ(heard, 1);
}

TEST(ObservableTest, ListenersMayUnsubscribeAndSubscribeWhileTheyAreTold) {
    Signal signal;
    std::vector<int> order;
    std::optional<Subscription> second;
    std::vector<Subscription> added;
    const Subscription first = signal.Subscribe([&] {
        order.push_back(1);
        second.reset();  // the next listener is not called any more
        // The new Subscription is stored because dropping the returned object would end the
        // listener at once.
        added.push_back(signal.Subscribe([&] { order.push_back(3); }));
    });
    second = signal.Subscribe([&] { order.push_back(2); });
    signal.Notify();
    EXPECT_EQ(order, (std::vector<int>{1})) << "one added while telling hears the next change";
    order.clear();
    signal.Notify();
    // This round appends 1, then 3 from the listener added last time. The first listener adds yet
    // another one here, which has to wait, so the result is not {1, 3, 3}.
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST(ObservableTest, AListenerMayDestroyTheModelThatTellsIt) {
    auto signal = std::make_unique<Signal>();
    int after = 0;
    // The Signal dies while its own Notify is still running, so Notify must not touch the object
    // after this callback returns.
    const Subscription destroyer = signal->Subscribe([&] { signal.reset(); });
    const Subscription later = signal->Subscribe([&] { ++after; });
    signal->Notify();
    EXPECT_EQ(signal, nullptr);
    EXPECT_EQ(after, 0) << "its subscription ended with the model";
}

}  // namespace
}  // namespace tarvex::test
