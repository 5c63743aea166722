// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/WindowSystem.h"

namespace tarvex::test {

// Records the messages, beeps and programs started, and what the windows show each time messages
// are let through; message boxes are "closed" at once.
class RecordingWindowSystem final : public WindowSystem {
public:
    void ShowMessage(const Utf8Text& text) override { messages.push_back(text.bytes()); }
    void Beep() override { ++beeps; }
    void ProcessPendingEvents() override {
        if (!screen) return;
        std::string now = screen();
        if (shown.empty() || shown.back() != now) shown.push_back(std::move(now));
    }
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
    // What the windows show, as a test puts it into words: when set, each time messages are let
    // through and the windows paint something new, it is added to `shown`. A pass that lets
    // messages through once more than it must shows the user nothing more.
    std::function<std::string()> screen;
    std::vector<std::string> shown;
    bool startSucceeds = true;
    int loopsLeft = 0;

    void LeaveEventLoop() override { ++loopsLeft; }
};

}  // namespace tarvex::test
