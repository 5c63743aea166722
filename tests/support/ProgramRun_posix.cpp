// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <shared_mutex>
#include <string_view>
#include <thread>

#include "support/ProgramRun.h"

namespace tarvex::test {
namespace {

using Clock = std::chrono::steady_clock;

// This process's environment without a display and with the C locale, made once.
const std::vector<std::string>& ChildEnvironment() {
    static const std::vector<std::string> environment = [] {
        std::vector<std::string> kept{"LC_ALL=C", "QT_QPA_PLATFORM=offscreen"};
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string_view variable = *entry;
            const std::string_view name = variable.substr(0, variable.find('='));
            if (name != "QT_QPA_PLATFORM" && name != "DISPLAY" && name != "WAYLAND_DISPLAY" &&
                name != "LC_ALL")
                kept.emplace_back(variable);
        }
        return kept;
    }();
    return environment;
}

// Held shared by each start until its child has closed the descriptors it inherited, and
// exclusively by CloseInEveryChild.
std::shared_mutex& ChildrenInheriting() {
    static std::shared_mutex lock;
    return lock;
}

}  // namespace

void CloseInEveryChild(int fd) {
    const std::unique_lock<std::shared_mutex> hold(ChildrenInheriting());
    ::close(fd);
}

ProgramRun::ProgramRun(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& variable : ChildEnvironment())
        envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    const std::shared_lock<std::shared_mutex> hold(ChildrenInheriting());
    // Its write end closes with the child's inherited descriptors: the end of the pipe tells
    // that the child holds none of them any more.
    int inherited[2] = {-1, -1};
    if (::pipe2(inherited, O_CLOEXEC) != 0) inherited[0] = inherited[1] = -1;
    pid_ = ::fork();
    if (pid_ != 0) {
        if (inherited[1] >= 0) ::close(inherited[1]);
        for (char byte = 0; pid_ > 0 && inherited[0] >= 0;) {
            const ssize_t got = ::read(inherited[0], &byte, 1);
            if (got == 0 || (got < 0 && errno != EINTR)) break;
        }
        if (inherited[0] >= 0) ::close(inherited[0]);
        return;
    }
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    // Only the standard descriptors, as a run started by a terminal program has: a descriptor
    // that another thread has open meanwhile (a file of another chaos round open for writing)
    // would rightly make that file in use while the program runs.
    ::close_range(3, ~0U, 0);
    if (::chdir("/") != 0) ::_exit(126);
    ::execve(args[0], args.data(), envp.data());
    ::_exit(127);
}

ProgramRun::~ProgramRun() {
    if (pid_ > 0 && !done_) Kill();
}

bool ProgramRun::Kill() {
    if (done_) return false;
    const bool running = ::waitpid(pid_, &status_, WNOHANG) == 0;
    if (running) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status_, 0);
    }
    done_ = true;
    return running;
}

bool ProgramRun::EndedWell() const {
    return WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
}

int ProgramRun::Finish(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (!done_ && ::waitpid(pid_, &status_, WNOHANG) != pid_) {
        if (Clock::now() >= deadline) {
            Kill();
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    done_ = true;
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
}

}  // namespace tarvex::test
