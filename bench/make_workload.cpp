// SPDX-License-Identifier: GPL-3.0-or-later
// Fills a 7decode folder for the benchmarks:
//
//   bench_make_workload FOLDER PARTS SURVIVORS
//
// PARTS undecoded 7plus parts whose names match "*.7*;*.p*;*.err;*.cor" (mixed letter case,
// several extensions), every second one old (120 days and more) and the rest young (60 days
// and less), so that a limit of 90 days deletes exactly half of them, far from the day
// boundary where the calendar-day and the 24-hour counts of age could differ. Besides
// them PARTS / 10 files of other kinds (archives, information files, texts) that no
// deletion by that pattern may touch, old and young alike. The files are empty: what a
// file holds changes only what the kernel frees when it is unlinked, the same for every tool
// measured, and freeing data blocks would only add the disk's noise to the timings.
// SURVIVORS receives the names that must be left after deleting the old parts, one a line.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

constexpr long kDay = 86400;
constexpr int kOldAges[] = {120, 150, 200, 365, 1000};
constexpr int kYoungAges[] = {0, 2, 10, 30, 60};
constexpr const char* kPartExtensions[] = {"p01", "P02", "7pl", "p13", "ERR", "cor", "7PL", "p07"};
constexpr const char* kOtherExtensions[] = {"zip", "inf", "txt", "EXE", "lzh"};
constexpr const char* kStems[] = {"qsl", "map", "log", "ant", "tnc", "BBS", "dx", "Pic"};

bool Create(const std::string& folder, const std::string& name, long age, std::time_t now) {
    const std::string path = folder + "/" + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return false;
    const timespec times[2] = {{now - age * kDay, 0}, {now - age * kDay, 0}};
    const bool dated = ::futimens(fd, times) == 0;
    return ::close(fd) == 0 && dated;
}

template <std::size_t N>
const char* Pick(const char* const (&table)[N], long i) {
    return table[static_cast<std::size_t>(i) % N];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_make_workload FOLDER PARTS SURVIVORS\n");
        return 2;
    }
    const std::string folder = argv[1];
    const long parts = std::atol(argv[2]);
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        std::perror(folder.c_str());
        return 1;
    }
    std::FILE* survivors = std::fopen(argv[3], "w");
    if (survivors == nullptr) {
        std::perror(argv[3]);
        return 1;
    }
    const std::time_t now = std::time(nullptr);
    char name[64];
    for (long i = 0; i < parts; ++i) {
        std::snprintf(name, sizeof name, "%s%06ld.%s", Pick(kStems, i / 3), i,
                      Pick(kPartExtensions, i / 2));
        const bool old = i % 2 == 0;
        const long age = old ? kOldAges[(i / 2) % 5] : kYoungAges[(i / 2) % 5];
        if (!Create(folder, name, age, now)) {
            std::perror(name);
            return 1;
        }
        if (!old) std::fprintf(survivors, "%s\n", name);
    }
    for (long i = 0; i < parts / 10; ++i) {
        std::snprintf(name, sizeof name, "x%s%06ld.%s", Pick(kStems, i), i,
                      Pick(kOtherExtensions, i));
        const long age = i % 2 == 0 ? kOldAges[i % 5] : kYoungAges[i % 5];
        if (!Create(folder, name, age, now)) {
            std::perror(name);
            return 1;
        }
        std::fprintf(survivors, "%s\n", name);
    }
    return std::fclose(survivors) == 0 ? 0 : 1;
}
