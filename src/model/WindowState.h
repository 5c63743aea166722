// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Observable.h"

namespace tarvex {

// What the program decides about one of its windows; the Qt view renders it.
class WindowState : public Observable {
public:
    bool visible() const { return visible_; }
    bool enabled() const { return enabled_; }
    bool minimized() const { return minimized_; }
    // Counts the requests to bring the window to the front of the z-order.
    int raiseRequests() const { return raiseRequests_; }

    void SetVisible(bool visible) { Change(visible_, visible); }
    void SetEnabled(bool enabled) { Change(enabled_, enabled); }
    void SetMinimized(bool minimized) { Change(minimized_, minimized); }
    void Raise() {
        ++raiseRequests_;
        Notify();
    }

private:
    void Change(bool& field, bool value) {
        if (field == value) return;
        field = value;
        Notify();
    }

    bool visible_ = false;
    bool enabled_ = true;
    bool minimized_ = false;
    int raiseRequests_ = 0;
};

}  // namespace tarvex
