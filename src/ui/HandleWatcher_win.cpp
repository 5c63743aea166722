// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <QWinEventNotifier>

#include "ui/HandleWatcher.h"

namespace tarvex::ui {

// Hands the event handle to a Qt notifier that is itself the watch; the callback sits in its
// connection and goes when the caller deletes it.
std::unique_ptr<QObject> WatchHandle(std::intptr_t handle, std::function<void()> ready) {
    auto notifier = std::make_unique<QWinEventNotifier>(reinterpret_cast<HANDLE>(handle));
    QObject::connect(notifier.get(), &QWinEventNotifier::activated, notifier.get(),
                     [ready = std::move(ready)] { ready(); });
    return notifier;
}

}  // namespace tarvex::ui
