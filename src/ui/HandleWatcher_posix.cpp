// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSocketNotifier>

#include "ui/HandleWatcher.h"

namespace tarvex::ui {

// Returns a read notifier as the watch; the callback is stored in a connection that belongs to the
// notifier, so deleting the returned object drops both.
std::unique_ptr<QObject> WatchHandle(std::intptr_t handle, std::function<void()> ready) {
    auto notifier =
        std::make_unique<QSocketNotifier>(static_cast<qintptr>(handle), QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(),
                     [ready = std::move(ready)] { ready(); });
    return notifier;
}

}  // namespace tarvex::ui
