// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/WindowSystem.h"

namespace tarvex {

// The window system of a run without a display (a hidden run from cron, a dry run): no Qt at
// all, so nothing of it starts, asks for a runtime folder or says a word. A message box that
// such a run should never need goes to standard error; no program is started.
class NoDisplayWindowSystem final : public WindowSystem {
public:
    void ShowMessage(const Utf8Text& text) override;
    void Beep() override {}
    // There is no event loop, and nothing waits in one.
    void ProcessPendingEvents() override {}
    bool StartProgram(const std::string&, const std::vector<std::string>&) override {
        return false;
    }
    // There is no event loop: the run ends as its procedures return to main.
    void LeaveEventLoop() override {}
};

}  // namespace tarvex
