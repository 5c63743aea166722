// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace tarvex {

// The program's title: the caption of every message box it shows.
inline constexpr const char* kProgramTitle = "TARVEX v.3.30.beta";

// What the program asks of the window system beyond its own windows.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // A modal message box with one OK button, no icon and the program's title as caption;
    // returns when the user has closed it. The text is bytes (UTF-8 where it is not ASCII).
    virtual void ShowMessage(const std::string& text) = 0;
    virtual void Beep() = 0;
    // Lets pending window messages be handled once; input from the user is held back.
    virtual void ProcessPendingEvents() = 0;
    // Ends the program at once with the given status; the real one never returns.
    virtual void EndProgram(int status) = 0;
    // Starts a program with arguments, with no shell between, without waiting for it.
    // Returns false when it could not be started at all.
    virtual bool StartProgram(const std::string& program, const std::vector<std::string>& args) = 0;
};

}  // namespace tarvex
