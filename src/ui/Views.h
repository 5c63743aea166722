// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <memory>

namespace tarvex {
class Program;
}

namespace tarvex::ui {

class AboutBox;
class MainWindow;
class SetupDialog;
class TextViewer;

// The program's four windows as Qt widgets. The main window exists, hidden, from the start;
// each secondary window's widget is created when the program first shows its model's window
// and deleted when the program closes it. Construct after the Program and destroy before it.
class Views {
public:
    explicit Views(Program& program);
    ~Views();
    Views(const Views&) = delete;
    Views& operator=(const Views&) = delete;

    MainWindow* mainWindow() const { return mainWindow_.get(); }
    // The secondary windows' widgets while they exist, null otherwise.
    SetupDialog* setupDialog() const;
    TextViewer* viewer() const;
    AboutBox* aboutBox() const;

private:
    std::unique_ptr<MainWindow> mainWindow_;
    QPointer<SetupDialog> setupDialog_;
    QPointer<TextViewer> viewer_;
    QPointer<AboutBox> aboutBox_;
    // Lets the program's slots tell whether these views still exist.
    std::shared_ptr<Views*> self_;
};

}  // namespace tarvex::ui
