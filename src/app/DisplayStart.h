// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace tarvex::app {

// Qt platform plugins the user may choose (QT_QPA_PLATFORM) and the one TARVEX prefers: X11,
// where a program may place its windows and keep one on top, which its windows do. In a
// Wayland session with XWayland (DISPLAY set) TARVEX uses X11 unless the user chose a plugin.
// Returns the plugin to ask for, or nothing to leave Qt's own choice.
const char* PreferredPlatform(const char* display, const char* chosen);

// Asks Qt for the preferred platform plugin, from this process's environment. Call before the
// QApplication is made; the programs TARVEX starts (its help viewer) inherit the choice.
void PreferX11();

// While it lives, a display Qt cannot open ends the run with one line on standard error and
// status 2, where Qt would print several lines and abort. What Qt says meanwhile is held back
// and passed on once the application has its display (Passed()).
class DisplayFailureGuard {
public:
    DisplayFailureGuard();
    ~DisplayFailureGuard();
    DisplayFailureGuard(const DisplayFailureGuard&) = delete;
    DisplayFailureGuard& operator=(const DisplayFailureGuard&) = delete;

    // The display is open: Qt's messages go where they went before, the held ones first.
    void Passed();

private:
    QtMessageHandler previous_;
    bool passed_ = false;
};

}  // namespace tarvex::app
