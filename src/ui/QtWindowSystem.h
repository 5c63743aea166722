// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>
#include <string>

#include "platform/WindowSystem.h"

class QMessageBox;

namespace tarvex {

// The window system on Qt: QMessageBox, QApplication::beep, QProcess. Made once the QApplication
// exists and before any window, it names the program to the desktop (ui/DesktopIdentity.h).
class QtWindowSystem final : public WindowSystem {
public:
    QtWindowSystem();
    void ShowMessage(const Utf8Text& text) override;
    void Beep() override;
    void ProcessPendingEvents() override;
    bool StartProgram(const std::string& program, const std::vector<std::string>& args) override;
    void LeaveEventLoop() override;
};

namespace ui {

// A message's text as the box shows it (WithPlainLineBreaks).
QString MessageBoxText(const Utf8Text& text);

// The program's message box: modal, one OK button without an icon, no icon of its own, the
// program's title whole as its caption, in the classic grey look of the other windows.
std::unique_ptr<QMessageBox> MakeMessageBox(const Utf8Text& text);

}  // namespace ui
}  // namespace tarvex
