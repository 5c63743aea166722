// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RaiseListener.h"

#include <utility>

#include "platform/RaiseRequests.h"

namespace tarvex::ui {

RaiseListener::RaiseListener(RaiseRequests* requests, std::function<void()> bringToFront)
    : requests_(requests), bringToFront_(std::move(bringToFront)) {
    if (requests_ == nullptr || !requests_->listened()) return;
    notifier_ = std::make_unique<QSocketNotifier>(requests_->handle(), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &RaiseListener::Take);
}

void RaiseListener::Take() {
    if (requests_->Take()) bringToFront_();
}

}  // namespace tarvex::ui
