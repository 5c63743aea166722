// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>

namespace tarvex::ui {

// Runs `ready` from the event loop whenever `handle` is ready: a descriptor that has become
// readable, on Windows an event handle that is signalled. The watch ends with the object.
std::unique_ptr<QObject> WatchHandle(std::intptr_t handle, std::function<void()> ready);

}  // namespace tarvex::ui
