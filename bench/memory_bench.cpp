// SPDX-License-Identifier: GPL-3.0-or-later
// Holds a listing the way the program does after its start-up run in run mode 2: the
// program, its real windows, the start-up run (no pass switched on) ending with the scan of
// the 7decode folder, the main window shown and its list painted. Then it ends.
//
//   bench_memory TERMINAL
//
// Run under /usr/bin/time -f %M once with an empty 7decode folder and once with a full one:
// the difference of the peak resident sizes is what the listing costs. Prints the count.
#include <QApplication>
#include <QListView>
#include <cstdio>

#include "driver/Program.h"
#include "platform/Clock.h"
#include "platform/WindowSystem.h"
#include "support/RecordingWindowSystem.h"
#include "ui/FontSubstitutions.h"
#include "ui/MainWindow.h"
#include "ui/Views.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_memory TERMINAL\n");
        return 2;
    }
    QApplication app(argc, argv);
    tarvex::ui::InstallFontSubstitutions();
    tarvex::SystemClock clock;
    tarvex::test::RecordingWindowSystem windows;  // no message box waits for a click
    tarvex::Program program(clock, windows, "tarvex-help");
    tarvex::ui::Views views(program);
    program.InitPaths(argv[1]);
    auto* list = views.mainWindow()->findChild<QListView*>(QStringLiteral("SSFile1"));
    if (list == nullptr || !views.mainWindow()->isVisible() || !windows.messages.empty()) {
        std::fprintf(stderr, "bench_memory: the main window did not come up as in run mode 2\n");
        return 1;
    }
    QCoreApplication::processEvents();
    list->scrollToBottom();
    (void)list->grab();
    std::printf("%d\n", program.housekeeping.SSFile1.Count());
    return 0;
}
