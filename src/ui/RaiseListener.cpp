// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RaiseListener.h"

#include "driver/Program.h"

namespace tarvex::ui {

RaiseListener::RaiseListener(Program& program) : program_(program) {
    const RaiseRequests* requests = program_.raiseRequests();
    if (requests == nullptr || !requests->listened()) return;
    notifier_ = std::make_unique<QSocketNotifier>(requests->handle(), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &RaiseListener::Take);
}

void RaiseListener::Take() {
    if (program_.raiseRequests()->Take()) program_.BringToFront();
}

}  // namespace tarvex::ui
