// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Release.h"
#include "platform/TextKinds.h"

namespace tarvex {

// The program's title: the caption of every message box it shows.
inline constexpr const char* kProgramTitle = "TARVEX v." TARVEX_RELEASE;

// What the program asks of the window system beyond its own windows.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // A modal message box with one OK button, no icon and the program's title as caption;
    // returns when the user has closed it. Where nothing can show a box, the text goes to standard
    // error (TellUnshownMessage), and a window system that would wait for a click nobody can give
    // calls MessageNobodyCanClose.
    virtual void ShowMessage(const Utf8Text& text) = 0;
    virtual void Beep() = 0;
    // Lets pending window messages be handled once, a close request of a window among them;
    // input from the user (keys, the mouse) is dropped, as by a program at work.
    virtual void ProcessPendingEvents() = 0;
    // Starts a program with arguments, with no shell between, without waiting for it.
    // Returns false when it could not be started at all.
    virtual bool StartProgram(const std::string& program, const std::vector<std::string>& args) = 0;

    // Makes the event loop, when one runs, return once the current handler returns. The run's
    // owner (Program) asks for it when the run ends, and keeps the status main returns.
    virtual void LeaveEventLoop() = 0;

    // What is done when a box could be shown to nobody who could close it: the run's owner ends
    // the run. Null lets the run go on.
    void OnMessageNobodyCanClose(std::function<void()> handler) {
        nobodyCanClose_ = std::move(handler);
    }

protected:
    void MessageNobodyCanClose() {
        if (nobodyCanClose_) nobodyCanClose_();
    }

private:
    std::function<void()> nobodyCanClose_;
};

// A message's text as a box shows it: each line break of the program's texts (CR LF, the LF CR
// of the summary and the save error, or a lone LF or CR) is one LF.
Utf8Text WithPlainLineBreaks(const Utf8Text& text);

// A message box nothing can show, on standard error: its lines after the program's title, as
// errors (the user was to read and close it, and nobody did), without the breaks at its end.
void TellUnshownMessage(const Utf8Text& text);

}  // namespace tarvex
