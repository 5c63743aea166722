// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "model/Observable.h"
#include "model/WindowState.h"

namespace tarvex {

// The main window TARVEX without its widgets: its window state, whether its ten buttons take
// input, and whether it is kept above all other windows. The status line and the file list
// belong to the housekeeping.
class MainWindowModel : public Observable {
public:
    WindowState window;

    bool ButtonsEnabled() const { return buttonsEnabled_; }
    void SetButtonsEnabled(bool enabled) {
        if (buttonsEnabled_ == enabled) return;
        buttonsEnabled_ = enabled;
        Notify();
    }

    // 1 while the window stays above all others, 0 otherwise.
    std::int16_t OnTopFlag() const { return onTopFlag_; }
    void SetOnTopFlag(std::int16_t flag) {
        onTopFlag_ = flag;
        Notify();
    }

private:
    bool buttonsEnabled_ = false;
    std::int16_t onTopFlag_ = 0;
};

}  // namespace tarvex
