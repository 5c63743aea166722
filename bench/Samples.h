// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Timing samples of one benchmarked command and the one result line that bench.sh reads:
//   RESULT <name> <median wall ms> <median cpu ms> <min wall ms> <max wall ms> <runs>
// Medians, because a run that the machine interrupted should not move the result.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace bench {

struct Samples {
    std::string name;
    std::vector<double> wallMs;
    std::vector<double> cpuMs;  // user + system

    void Add(double wall, double cpu) {
        wallMs.push_back(wall);
        cpuMs.push_back(cpu);
    }
};

// A result's name: what was measured and how many files, "scan_100000".
inline std::string ResultName(const char* what, std::size_t files) {
    std::string name = what;
    name += '_';
    name += std::to_string(files);
    return name;
}

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// The machine's load over the last minute, as the system counts it (-1 where it says nothing),
// printed beside each result: a ratio measured on a busy machine is read as such.
inline double LoadAverage() {
    double load = -1.0;
    if (std::FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%lf", &load) != 1) load = -1.0;
        std::fclose(file);
    }
    return load;
}

// RESULT NAME WALL_MS CPU_MS LOWEST_MS HIGHEST_MS RUNS LOAD
inline void PrintResult(const Samples& samples) {
    if (samples.wallMs.empty()) return;
    const auto [lowest, highest] =
        std::minmax_element(samples.wallMs.begin(), samples.wallMs.end());
    std::printf("RESULT %s %.4f %.4f %.4f %.4f %zu %.2f\n", samples.name.c_str(),
                Median(samples.wallMs), Median(samples.cpuMs), *lowest, *highest,
                samples.wallMs.size(), LoadAverage());
    std::fflush(stdout);
}

// Wall and CPU time of this process, for the benchmarks that time work in-process.
class Stopwatch {
public:
    Stopwatch() : wall_(std::chrono::steady_clock::now()), cpu_(CpuMs()) {}
    double WallMs() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_)
            .count();
    }
    double ElapsedCpuMs() const { return CpuMs() - cpu_; }

private:
    static double CpuMs() {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    }

    std::chrono::steady_clock::time_point wall_;
    double cpu_;
};

}  // namespace bench
