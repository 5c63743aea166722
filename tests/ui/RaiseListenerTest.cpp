// SPDX-License-Identifier: GPL-3.0-or-later
// A later start in the same terminal directory brings the running program's window forward.
#include <QCoreApplication>
#include <QThread>
#include <chrono>

#include "UiFixture.h"
#include "platform/RaiseRequests.h"
#include "ui/RaiseListener.h"

namespace tarvex::test {
namespace {

// Lets the event loop run until `done` holds, for at most two seconds.
template <typename Condition>
bool EventuallyHolds(Condition done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    return done();
}

using RaiseListenerTest = UiTest;

TEST_F(RaiseListenerTest, ALaterStartRestoresTheMinimizedWindowAndRaisesIt) {
    WriteSettings({{"RunMode", "1"}});
    Start();
    const ui::RaiseListener listener(program.raiseRequests(), [&] { program.BringToFront(); });
    ASSERT_TRUE(MainWindow()->isMinimized());
    const int raises = program.mainWindow.window.raiseRequests();

    ASSERT_TRUE(AskToBringToFront(dir.path()));
    EXPECT_TRUE(EventuallyHolds([&] { return !MainWindow()->isMinimized(); }));
    EXPECT_FALSE(program.mainWindow.window.minimized());
    EXPECT_TRUE(MainWindow()->isVisible());
    EXPECT_EQ(program.mainWindow.window.raiseRequests(), raises + 1);
}

TEST_F(RaiseListenerTest, AHiddenRunListensForNothing) {
    WriteSettings({{"RunMode", "0"}});
    Start();
    EXPECT_EQ(program.raiseRequests(), nullptr);
    EXPECT_FALSE(AskToBringToFront(dir.path()));
}

}  // namespace
}  // namespace tarvex::test
