// SPDX-License-Identifier: GPL-3.0-or-later
// The widget tests' entry: a QApplication must exist before any widget is made.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/FontSubstitutions.h"
#include "ui/Views.h"

int main(int argc, char** argv) {
    // The widgets are tested without a display, also when CTest lists the tests.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tarvex::ui::InstallFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
