// SPDX-License-Identifier: GPL-3.0-or-later
// Showing a large listing: the main window's file list SSFile1 against a plain QListView over
// a QStringListModel of the same names, in one process, turn about:
//
//   bench_listing TERMINAL ROUNDS
//
// TERMINAL is a terminal directory whose 7decode folder holds the parts. The program's list is
// filled once by ScanUndecodedFiles; each round then times, for both lists:
//   fill:   the list told that its entries changed (as every scan tells it) and painted;
//   scroll: scrolled to the last entry and painted again.
// Both lists are shown, the same size and font, on whatever platform Qt was given
// (QT_QPA_PLATFORM=offscreen without a display).
#include <QApplication>
#include <QListView>
#include <QStringList>
#include <QStringListModel>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "Samples.h"
#include "driver/Program.h"
#include "platform/Clock.h"
#include "platform/WindowSystem.h"
#include "settings/Settings.h"
#include "support/ManualClock.h"
#include "support/RecordingWindowSystem.h"
#include "ui/FontSubstitutions.h"
#include "ui/MainWindow.h"
#include "ui/Views.h"

namespace {

constexpr const char* kSplitPattern = "*.7*;*.p*;*.err;*.cor";

// Lets the list lay itself out and paints it once, as the first frame after a change.
void Paint(QListView* list) {
    QCoreApplication::processEvents();
    (void)list->grab();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_listing TERMINAL ROUNDS\n");
        return 2;
    }
    QApplication app(argc, argv);
    tarvex::ui::InstallFontSubstitutions();
    const int rounds = std::atoi(argv[2]);

    tarvex::test::ManualClock clock({2026, 6, 15, 12, 0, 0});
    tarvex::test::RecordingWindowSystem windows;
    tarvex::Program program(clock, windows, "tarvex-help");
    tarvex::ui::Views views(program);
    tarvex::DerivePaths(program.settings, argv[1]);
    program.settings.SplitPattern = kSplitPattern;
    tarvex::FileList& entries = program.housekeeping.SSFile1;
    program.housekeeping.ScanUndecodedFiles();
    program.mainWindow.window.SetVisible(true);
    auto* ours = views.mainWindow()->findChild<QListView*>(QStringLiteral("SSFile1"));
    if (ours == nullptr || ours->model()->rowCount() != entries.Count() || entries.Count() == 0) {
        std::fprintf(stderr, "bench_listing: the main window's list does not show the scan\n");
        return 1;
    }

    QStringList names;
    names.reserve(entries.Count());
    for (const std::string& name : entries.Entries()) names << QString::fromStdString(name);
    // The plain list as Qt makes it, and one told that its rows are all of one height (as
    // ours is), which spares it measuring every row.
    QStringListModel model;
    QListView plain;
    QListView uniform;
    uniform.setUniformItemSizes(true);
    for (QListView* list : {&plain, &uniform}) {
        list->setFont(ours->font());
        list->resize(ours->size());
        list->setModel(&model);
        list->show();
    }

    const auto files = static_cast<std::size_t>(entries.Count());
    bench::Samples fill{bench::ResultName("listing_fill", files), {}, {}};
    bench::Samples fillPlain{bench::ResultName("listing_fill_plain", files), {}, {}};
    bench::Samples fillUniform{bench::ResultName("listing_fill_uniform", files), {}, {}};
    bench::Samples scroll{bench::ResultName("listing_scroll", files), {}, {}};
    bench::Samples scrollPlain{bench::ResultName("listing_scroll_plain", files), {}, {}};
    bench::Samples scrollUniform{bench::ResultName("listing_scroll_uniform", files), {}, {}};

    auto ourRound = [&](bool timed) {
        bench::Stopwatch filled;
        entries.contentsChanged.Notify();  // the list renders its selection, entry 0, too
        Paint(ours);
        if (timed) fill.Add(filled.WallMs(), filled.ElapsedCpuMs());
        bench::Stopwatch scrolled;
        ours->scrollToBottom();
        Paint(ours);
        if (timed) scroll.Add(scrolled.WallMs(), scrolled.ElapsedCpuMs());
    };
    // Both Qt lists share the model; the one not measured is hidden meanwhile.
    auto qtRound = [&](QListView& list, QListView& other, bench::Samples& filledSamples,
                       bench::Samples& scrolledSamples, bool timed) {
        other.hide();
        list.show();
        bench::Stopwatch filled;
        model.setStringList(names);
        list.setCurrentIndex(model.index(0));
        Paint(&list);
        if (timed) filledSamples.Add(filled.WallMs(), filled.ElapsedCpuMs());
        bench::Stopwatch scrolled;
        list.scrollToBottom();
        Paint(&list);
        if (timed) scrolledSamples.Add(scrolled.WallMs(), scrolled.ElapsedCpuMs());
    };
    auto plainRound = [&](bool timed) { qtRound(plain, uniform, fillPlain, scrollPlain, timed); };
    auto uniformRound = [&](bool timed) {
        qtRound(uniform, plain, fillUniform, scrollUniform, timed);
    };

    constexpr int kWarmup = 2;
    for (int round = 0; round < kWarmup + rounds; ++round) {
        const bool timed = round >= kWarmup;
        const std::function<void(bool)> turns[] = {ourRound, plainRound, uniformRound};
        for (int k = 0; k < 3; ++k) turns[(k + round) % 3](timed);
    }
    if (ours->indexAt(QPoint(2, 2)).row() <= 0 || uniform.indexAt(QPoint(2, 2)).row() <= 0) {
        std::fprintf(stderr, "bench_listing: a list did not scroll\n");
        return 1;
    }
    for (const bench::Samples* samples :
         {&fill, &fillPlain, &fillUniform, &scroll, &scrollPlain, &scrollUniform})
        bench::PrintResult(*samples);
    return 0;
}
