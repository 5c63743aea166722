// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QTest>
#include <QWidget>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "driver/Program.h"
#include "support/ManualClock.h"
#include "support/RecordingWindowSystem.h"
#include "support/TempDir.h"
#include "ui/MainWindow.h"
#include "ui/Views.h"

// Colours print as their RGB values in failure messages.
inline void PrintTo(const QColor& colour, std::ostream* out) {
    *out << "RGB(" << colour.red() << ", " << colour.green() << ", " << colour.blue() << ")";
}

namespace tarvex::test {

// A terminal directory, the program over it and its real widgets, driven as a user would.
class UiTest : public ::testing::Test {
protected:
    ~UiTest() override;

    // The settings file with every key, each as given in `changes` or else a working default
    // (run mode 2, a callsign, all switches off, the usual patterns).
    void WriteSettings(const std::map<std::string, std::string>& changes = {});
    // Binds the views and runs the program's start; the main window ends up shown and active.
    void Start();

    QWidget* MainWindow() const { return views->mainWindow(); }
    // A control of a window by its name; fails the test when there is none.
    template <typename Widget = QWidget>
    Widget* Control(QWidget* window, const char* name) const {
        auto* control = window->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr)
            << "no control " << name << " in " << window->objectName().toStdString();
        return control;
    }
    template <typename Widget = QWidget>
    Widget* MainControl(const char* name) const {
        return Control<Widget>(MainWindow(), name);
    }

    // Makes a window the active one, as the user's click on it would.
    static void Activate(QWidget* window);
    // Lets the deletions the views asked for happen.
    static void DeleteClosedWindows();
    // The window's top-level widget of that object name, if one exists.
    static QWidget* TopLevel(const char* name);

    static void DoubleClick(QWidget* widget, QPoint at = {});

    TempDir dir;
    ManualClock clock{{2026, 6, 15, 12, 0, 0}};
    RecordingWindowSystem windows;
    Program program{clock, windows, "tarvex-help"};
    std::unique_ptr<ui::Views> views;
};

}  // namespace tarvex::test
