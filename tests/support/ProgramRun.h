// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace tarvex::test {

// The program under test: TARVEX_PROGRAM when set, else the one built beside the tests
// (TARVEX_BINARY_DIR, which every test target defines).
inline std::string TarvexProgram() {
    if (const char* program = std::getenv("TARVEX_PROGRAM"); program && *program) return program;
#ifdef TARVEX_BINARY_DIR
    return TARVEX_BINARY_DIR "/bin/tarvex";
#else
    return "tarvex";
#endif
}

// Closes fd so that no program that another thread is starting keeps a copy: a child holds
// every descriptor of the test from its fork until it closes all but the standard ones, and a
// file it held open for writing so would be in use for a run started after the close.
void CloseInEveryChild(int fd);

// A program started in the root folder with no display, the C locale and its output thrown
// away; it has only the standard descriptors by the time the constructor returns. Everything the
// child needs is made before the fork, so that a test whose threads start runs side by side may
// start one: between fork and exec only calls that take no lock are safe. Killed when it is still
// running at the end of the object.
class ProgramRun {
public:
    explicit ProgramRun(const std::vector<std::string>& argv);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    pid_t pid() const { return pid_; }
    // Kills the program with SIGKILL; true when it was still running, false when it had ended.
    bool Kill();
    // After a Kill() that found the program ended: whether it ended with status 0.
    bool EndedWell() const;
    // Waits for the end, up to `limit`: the exit status, 128 + the signal, or -1 for a program
    // that did not end (then killed).
    int Finish(std::chrono::milliseconds limit);

private:
    pid_t pid_ = -1;
    int status_ = 0;
    bool done_ = false;
};

}  // namespace tarvex::test
