// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>
#include <memory>

namespace tarvex {
class RaiseRequests;
}

namespace tarvex::ui {

// Runs `bringToFront` whenever a later start in the same folder asks for it, from the event
// loop on. Listens only to `requests` that are listened to: the start-up run sets them up when
// it has a window to bring; null otherwise.
class RaiseListener : public QObject {
    Q_OBJECT
public:
    RaiseListener(RaiseRequests* requests, std::function<void()> bringToFront);

private:
    void Take();

    RaiseRequests* requests_;
    std::function<void()> bringToFront_;
    std::unique_ptr<QObject> watch_;
};

}  // namespace tarvex::ui
