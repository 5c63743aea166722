// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RaiseListener.h"

#include <utility>

#include "platform/RaiseRequests.h"
#include "ui/HandleWatcher.h"

namespace tarvex::ui {

// Takes a request when the watched handle signals and runs the callback only if Take() reports
// one; with a null or unlistened source, no watch is ever made.
RaiseListener::RaiseListener(RaiseRequests* requests, std::function<void()> bringToFront)
    : requests_(requests), bringToFront_(std::move(bringToFront)) {
    if (requests_ == nullptr || !requests_->listened()) return;
    watch_ = WatchHandle(requests_->handle(), [this] { Take(); });
}

void RaiseListener::Take() {
    if (requests_->Take()) bringToFront_();
}

}  // namespace tarvex::ui
