// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace tarvex {
class Program;
}

namespace tarvex::ui {

// Brings the main window to the front whenever a later start in the same folder asks for it,
// from the event loop on. Listens only when the program's start-up run set up a window to bring.
class RaiseListener : public QObject {
    Q_OBJECT
public:
    explicit RaiseListener(Program& program);

private:
    void Take();

    Program& program_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace tarvex::ui
