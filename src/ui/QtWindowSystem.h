// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/WindowSystem.h"

namespace tarvex {

// The window system on Qt: QMessageBox, QApplication::beep, QProcess.
class QtWindowSystem final : public WindowSystem {
public:
    void ShowMessage(const std::string& text) override;
    void Beep() override;
    void ProcessPendingEvents() override;
    [[noreturn]] void EndProgram(int status) override;
    bool StartProgram(const std::string& program, const std::vector<std::string>& args) override;
};

}  // namespace tarvex
