// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "platform/WindowSystem.h"

namespace tarvex::test {

// Records every call; message boxes are "closed" at once.
class RecordingWindowSystem final : public WindowSystem {
public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void Beep() override { ++beeps; }
    void ProcessPendingEvents() override { ++pumps; }
    bool StartProgram(const std::string& program, const std::vector<std::string>& args) override {
        started.push_back({program, args});
        return startSucceeds;
    }

    struct Started {
        std::string program;
        std::vector<std::string> args;
    };
    std::vector<std::string> messages;
    std::vector<Started> started;
    int beeps = 0;
    int pumps = 0;
    bool startSucceeds = true;
    int loopsLeft = 0;

    void LeaveEventLoop() override { ++loopsLeft; }
};

}  // namespace tarvex::test
