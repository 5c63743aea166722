// SPDX-License-Identifier: GPL-3.0-or-later
// The scan of the undecoded parts against its floor, in one process, turn about:
//
//   bench_scan FOLDER ROUNDS
//
// "scan": ScanUndecodedFiles over FOLDER as the 7decode folder, with the usual SplitPattern
// (list the folder, keep the matching names, sort them, select the first, write the status
// line), on a window system that shows nothing.
// "floor": what any scan must do at least: read the folder once and keep the visible
// regular files whose names match one of the patterns (the C library's fnmatch, letter case
// ignored), unsorted.
// Both must find the same number of names. The folder stays in the page cache between the
// rounds, as it does between a user's clicks; two untimed rounds fill it first.
#include <dirent.h>
#include <fnmatch.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "Samples.h"
#include "housekeeping/Housekeeping.h"
#include "platform/Clock.h"
#include "platform/WindowSystem.h"
#include "settings/Settings.h"
#include "support/ManualClock.h"
#include "support/RecordingWindowSystem.h"

namespace {

constexpr const char* kSplitPattern = "*.7*;*.p*;*.err;*.cor";
constexpr const char* kSplitPatterns[] = {"*.7*", "*.p*", "*.err", "*.cor"};

class NoViewer final : public tarvex::InfoViewer {
public:
    void ReplaceText(const std::string&) override {}
    void Show() override {}
};

std::vector<std::string> FloorScan(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.' || entry->d_type != DT_REG) continue;
        for (const char* pattern : kSplitPatterns) {
            if (::fnmatch(pattern, entry->d_name, FNM_CASEFOLD) == 0) {
                names.emplace_back(entry->d_name);
                break;
            }
        }
    }
    ::closedir(dir);
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_scan FOLDER ROUNDS\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int rounds = std::atoi(argv[2]);

    tarvex::Settings settings;
    settings.DecodePath = folder;
    settings.SplitPattern = kSplitPattern;
    tarvex::test::ManualClock clock({2026, 6, 15, 12, 0, 0});
    tarvex::test::RecordingWindowSystem windows;
    NoViewer viewer;
    tarvex::FileActions actions(settings, clock, std::cerr);
    tarvex::Housekeeping work(settings, clock, windows, viewer, actions);

    const std::size_t files = FloorScan(folder).size();
    bench::Samples scan{bench::ResultName("scan", files), {}, {}};
    bench::Samples floor{bench::ResultName("scan_floor", files), {}, {}};
    constexpr int kWarmup = 2;
    for (int round = 0; round < kWarmup + rounds; ++round) {
        const bool timed = round >= kWarmup;
        // Turn about which goes first, so that neither always finds the other's leftovers.
        for (int k = 0; k < 2; ++k) {
            if ((k + round) % 2 == 0) {
                const bench::Stopwatch watch;
                work.ScanUndecodedFiles();
                if (timed) scan.Add(watch.WallMs(), watch.ElapsedCpuMs());
            } else {
                const bench::Stopwatch watch;
                const std::vector<std::string> names = FloorScan(folder);
                if (timed) floor.Add(watch.WallMs(), watch.ElapsedCpuMs());
                if (static_cast<int>(names.size()) != work.LastIndex + 1 && round > 0) {
                    std::fprintf(stderr, "bench_scan: the scan listed %d names, the floor %zu\n",
                                 work.LastIndex + 1, names.size());
                    return 1;
                }
            }
        }
    }
    bench::PrintResult(scan);
    bench::PrintResult(floor);
    return 0;
}
