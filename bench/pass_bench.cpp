// SPDX-License-Identifier: GPL-3.0-or-later
// The deletion pass alone, timed from inside the program, so that its time per file can be
// compared across folder sizes without the program's start and end:
//
//   bench_pass TERMINAL DAYS
//
// Binds the real windows (hidden, as in run mode 0) to the program, then runs pass 4 as the
// start-up run does: ScanUndecodedFiles of TERMINAL's 7decode folder and ProcessListedFiles
// with the limit DAYS. Prints "TIME <wall ms> <cpu ms>" for bench_runner --inner, and the
// number of files it deleted.
#include <QApplication>
#include <cstdio>

#include "Samples.h"
#include "driver/Program.h"
#include "platform/Clock.h"
#include "platform/WindowSystem.h"
#include "settings/Settings.h"
#include "support/RecordingWindowSystem.h"
#include "ui/Views.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_pass TERMINAL DAYS\n");
        return 2;
    }
    QApplication app(argc, argv);
    tarvex::SystemClock clock;
    tarvex::test::RecordingWindowSystem windows;
    tarvex::Program program(clock, windows, "tarvex-help");
    tarvex::ui::Views views(program);
    tarvex::DerivePaths(program.settings, argv[1]);
    program.settings.SplitPattern = "*.7*;*.p*;*.err;*.cor";
    tarvex::Housekeeping& work = program.housekeeping;
    work.CurrentPattern = program.settings.SplitPattern;
    work.CurrentDays = argv[2];

    const bench::Stopwatch watch;
    work.ScanUndecodedFiles();
    work.ProcessListedFiles();
    std::printf("TIME %.4f %.4f\n", watch.WallMs(), watch.ElapsedCpuMs());
    std::printf("deleted %lld\n", static_cast<long long>(work.DeletedUndecoded));
    return 0;
}
