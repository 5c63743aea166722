// SPDX-License-Identifier: GPL-3.0-or-later
#include "UiFixture.h"

#include "support/SettingsFile.h"

namespace tarvex::test {

// Runs the program over a temporary directory and drives its real windows for the widget tests.
// Settings have to be on disk before Start, which binds the views, starts the program and
// activates the window in front. The destructor drops the views first and flushes deferred
// deletions afterwards, so no closed window lingers into the next test.
UiTest::~UiTest() {
    views.reset();
    DeleteClosedWindows();
}

void UiTest::WriteSettings(const std::map<std::string, std::string>& changes) {
    WriteFile(dir / "Tarvex.ini",
              SettingsFileText(With({{"MovedPath", dir / "archive"}}, changes)));
}

void UiTest::Start() {
    MakeFolder(dir / "7decode");
    MakeFolder(dir / "7plusold");
    MakeFolder(dir / "mail/receive");
    MakeFolder(dir / "archive");
    views = std::make_unique<ui::Views>(program);
    program.InitPaths(dir.path());
    // The window the user would be looking at: the setup dialog of a first run, else the main one.
    QWidget* setup = TopLevel("TARVUP");
    if (setup && setup->isVisible())
        Activate(setup);
    else if (MainWindow()->isVisible())
        Activate(MainWindow());
}

void UiTest::Activate(QWidget* window) {
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

void UiTest::DeleteClosedWindows() {
    // A null receiver means every object's pending deletion runs now, without waiting for an event
    // loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* UiTest::TopLevel(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(name)) return widget;
    return nullptr;
}

void UiTest::DoubleClick(QWidget* widget, QPoint at) {
    // QPoint(0, 0) counts as null too, so it also lands in the centre.
    if (at.isNull()) at = widget->rect().center();
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

}  // namespace tarvex::test
