// SPDX-License-Identifier: GPL-3.0-or-later
// Runs several commands side by side: round after round, each command once per round (the
// order turned by one place each round, so that no command always follows the same one),
// every run with its own untimed preparation and check. Prints one RESULT line per command
// (see Samples.h) with the median wall time and the median CPU time of the runs.
//
//   bench_runner --rounds N [--warmup N]
//                [--prepare SHELL] [--check SHELL] [--inner] --run NAME 'PROGRAM ARG ...'  ...
//
// --prepare, --check and --inner apply to the next --run. A prepare or check is a shell
// command; the timed command is started directly, without a shell, its words split at blanks,
// with its output thrown away. A command marked --inner times the work that matters itself,
// without its start and end, and prints "TIME <wall ms> <cpu ms>"; those are its samples. A
// command, prepare or check that fails stops the whole run.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "Samples.h"

extern char** environ;

namespace {

struct Command {
    std::string prepare;
    std::string check;
    bool inner = false;
    std::vector<std::string> words;
    bench::Samples samples;
};

std::vector<std::string> SplitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

struct Finished {
    int status = -1;
    double wallMs = 0;
    double cpuMs = 0;
};

// Starts argv with its output going to `output` and waits for it.
Finished Spawn(const std::vector<std::string>& words, const char* output) {
    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output, O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    Finished done;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        rusage usage{};
        if (wait4(pid, &done.status, 0, &usage) == pid) {
            done.wallMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            auto ms = [](const timeval& t) {
                return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
            };
            done.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return done;
}

bool Succeeded(const Finished& run) {
    return WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0;
}

// Runs a shell command (its output shown); true when there is none or it succeeded.
bool Shell(const std::string& command, const char* what, const std::string& name) {
    if (command.empty()) return true;
    if (std::system(command.c_str()) == 0) return true;
    std::fprintf(stderr, "bench_runner: the %s of %s failed: %s\n", what, name.c_str(),
                 command.c_str());
    return false;
}

// The "TIME <wall> <cpu>" line of an inner-timed command's output.
bool ReadInnerTime(const std::string& path, Finished& run) {
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) return false;
    char line[256];
    bool found = false;
    while (!found && std::fgets(line, sizeof line, file) != nullptr)
        found = std::sscanf(line, "TIME %lf %lf", &run.wallMs, &run.cpuMs) == 2;
    std::fclose(file);
    return found;
}

bool RunOnce(Command& command, bool timed, const std::string& outputPath) {
    const std::string& name = command.samples.name;
    if (!Shell(command.prepare, "preparation", name)) return false;
    Finished run = Spawn(command.words, command.inner ? outputPath.c_str() : "/dev/null");
    if (!Succeeded(run)) {
        std::fprintf(stderr, "bench_runner: %s failed (status %d)\n", name.c_str(), run.status);
        return false;
    }
    if (command.inner && !ReadInnerTime(outputPath, run)) {
        std::fprintf(stderr, "bench_runner: %s printed no TIME line\n", name.c_str());
        return false;
    }
    if (!Shell(command.check, "check", name)) return false;
    if (timed) command.samples.Add(run.wallMs, run.cpuMs);
    return true;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: bench_runner --rounds N [--warmup N] "
                 "{[--prepare SHELL] [--check SHELL] --run NAME 'PROGRAM ARG...'}...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 0;
    int warmup = 0;
    std::vector<Command> commands;
    Command next;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (option == "--rounds") {
            rounds = std::atoi(value().c_str());
        } else if (option == "--warmup") {
            warmup = std::atoi(value().c_str());
        } else if (option == "--prepare") {
            next.prepare = value();
        } else if (option == "--check") {
            next.check = value();
        } else if (option == "--inner") {
            next.inner = true;
        } else if (option == "--run") {
            next.samples.name = value();
            next.words = SplitWords(value());
            if (next.samples.name.empty() || next.words.empty()) return Usage();
            commands.push_back(next);
            next = Command();
        } else {
            return Usage();
        }
    }
    if (rounds < 1 || commands.empty()) return Usage();

    // Where an inner-timed command's output goes, in the temporary folder.
    const char* tmp = std::getenv("TMPDIR");
    std::string outputPath =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : P_tmpdir) + "/bench_runner.XXXXXX";
    const int output = ::mkstemp(outputPath.data());
    if (output < 0) {
        std::perror("bench_runner");
        return 1;
    }
    ::close(output);
    const std::size_t n = commands.size();
    bool ok = true;
    for (int round = 0; ok && round < warmup + rounds; ++round) {
        for (std::size_t k = 0; ok && k < n; ++k) {
            Command& command = commands[(k + static_cast<std::size_t>(round)) % n];
            ok = RunOnce(command, round >= warmup, outputPath);
        }
    }
    ::unlink(outputPath.c_str());
    if (!ok) return 1;
    for (const Command& command : commands) bench::PrintResult(command.samples);
    return 0;
}
