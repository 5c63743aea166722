// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Release.h"

namespace tarvex {

// The program's title: the caption of every message box it shows.
inline constexpr const char* kProgramTitle = "TARVEX v." TARVEX_RELEASE;

// What the program asks of the window system beyond its own windows.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // A modal message box with one OK button, no icon and the program's title as caption;
    // returns when the user has closed it. The text is bytes (UTF-8 where it is not ASCII).
    // Where nothing can show a box, the text goes to standard error, and a window system that
    // would wait for a click nobody can give ends the run with status 1.
    virtual void ShowMessage(const std::string& text) = 0;
    virtual void Beep() = 0;
    // Lets pending window messages be handled once; input from the user is held back.
    virtual void ProcessPendingEvents() = 0;
    // Starts a program with arguments, with no shell between, without waiting for it.
    // Returns false when it could not be started at all.
    virtual bool StartProgram(const std::string& program, const std::vector<std::string>& args) = 0;

    // Ends the run with `status` and returns: the event loop, when one runs, ends once the
    // current handler returns, main returns the status, and the procedures that asked for the
    // end do nothing more. The first status asked for is the one main returns.
    void EndRun(int status) {
        if (endStatus_) return;
        endStatus_ = status;
        LeaveEventLoop(status);
    }
    bool RunEnded() const { return endStatus_.has_value(); }
    std::optional<int> EndStatus() const { return endStatus_; }

protected:
    // Makes the event loop, when one runs, return `status` once the current handler returns.
    virtual void LeaveEventLoop(int status) = 0;

private:
    std::optional<int> endStatus_;
};

}  // namespace tarvex
