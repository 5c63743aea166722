// SPDX-License-Identifier: GPL-3.0-or-later
#include "endtoend/TarvexRun.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <thread>

#include "support/RealFaults.h"

namespace tarvex::test {
namespace {

// Names the file behind `fd` in JOURNAL_STREAM, as systemd does for the journal's stream.
bool NameJournalStream(int fd) {
    struct stat stream {};
    if (::fstat(fd, &stream) != 0) return false;
    // Both numbers are written in decimal and joined by a colon, so device 2049 and inode 77 give
    // "2049:77". The casts settle one type for the text, whatever width the system gives dev_t and
    // ino_t.
    const std::string name = std::to_string(static_cast<unsigned long long>(stream.st_dev)) + ":" +
                             std::to_string(static_cast<unsigned long long>(stream.st_ino));
    return ::setenv("JOURNAL_STREAM", name.c_str(), 1) == 0;
}

}  // namespace

using namespace std::chrono_literals;

// TARVEX_BINARY_DIR has to be a string literal, since the two are joined at compile time.
std::string TarvexBinary() {
    return TARVEX_BINARY_DIR "/bin/tarvex";
}

LocalDateTime DaysAgo(int days) {
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    const LocalDateTime today{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, 12, 0, 0};
    // The long long factor keeps the product in 64 bits; as an int it would overflow from 24856
    // days on.
    return AddSeconds(today, -86400LL * days);
}

// `options` is taken by value because argv and the environment point into its strings, which must
// stay alive and writable until the exec. Both are ready before the fork; the parent only keeps
// the child's number.
TarvexRun::TarvexRun(const std::string& terminal, RunOptions options) {
    const std::string program = terminal + "/tarvex";
    const std::string out = output_ / "stdout";
    const std::string err = output_ / "stderr";
    std::vector<char*> argv{
        const_cast<char*>(options.argv0.empty() ? program.c_str() : options.argv0.c_str())};
    for (std::string& arg : options.args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    // The child leaves by _exit, which runs none of the test runner's exit handlers. Status 125
    // means that a step of the setup failed, 126 the change of folder and 127 the exec.
    if (pid_ == 0) {
        if (options.bareEnvironment) ::clearenv();
        // putenv keeps the pointer instead of copying the text, hence the loop by reference. An
        // assignment must not be empty, as back() needs a last character.
        for (auto& assignment : options.env) {
            if (assignment.back() == '=')
                ::unsetenv(assignment.substr(0, assignment.size() - 1).c_str());
            else
                ::putenv(assignment.data());
        }
        // The output files are opened while the child still has the runner's rights and folder,
        // and before a limit applies.
        if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr))
            ::_exit(125);
        // Once both original ends are closed, standard error is the only writer and nobody reads,
        // so a write fails with EPIPE or raises SIGPIPE. Err() stays empty in such a run.
        if (options.closedStandardError) {
            int ends[2];
            if (::pipe(ends) != 0 || ::dup2(ends[1], STDERR_FILENO) < 0) ::_exit(125);
            ::close(ends[0]);
            ::close(ends[1]);
        }
        const struct rlimit limit {
            static_cast<rlim_t>(options.fileSizeLimit), static_cast<rlim_t>(options.fileSizeLimit)
        };
        if (options.fileSizeLimit > 0 && ::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(125);
        // RLIMIT_NOFILE bounds the descriptor numbers: with 5 the program may use 0 to 4, two
        // beyond its standard streams.
        const struct rlimit descriptors {
            static_cast<rlim_t>(options.descriptorLimit),
                static_cast<rlim_t>(options.descriptorLimit)
        };
        // The limit counts from the three standard streams: whatever the test runner left open
        // is closed first.
        if (options.descriptorLimit > 0 &&
            (::close_range(3, ~0U, 0) != 0 || ::setrlimit(RLIMIT_NOFILE, &descriptors) != 0))
            ::_exit(125);
        // Done after the redirections, so that 1 and 2 name what the program really gets, and
        // after `env`, whose own JOURNAL_STREAM it replaces.
        if (options.journalStreamOf >= 0 && !NameJournalStream(options.journalStreamOf))
            ::_exit(125);
        // The user goes last: without root's rights the groups could no longer be changed.
        if (options.asNobody &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobodyId) != 0 || ::setuid(kNobodyId) != 0))
            ::_exit(125);
        // The program's path is looked up after this, so `terminal` must be an absolute path.
        if (::chdir("/") != 0) ::_exit(126);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
}

TarvexRun::~TarvexRun() {
    // A child already waited for is left alone, as its number may belong to another process by
    // now. The wait after the kill leaves no zombie and lets the program end before output_ is
    // destroyed.
    if (pid_ > 0 && !exited_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

int TarvexRun::WaitForExit(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Looks at least once, even with a limit of 0.
    do {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            exited_ = true;
            // A program ended by a signal gives 128 plus its number, as in a shell: 137 for
            // SIGKILL (9).
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return -1;
}

bool TarvexRun::WaitForTheLock(const std::string& folder, std::chrono::milliseconds limit) const {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return false;
    // A line of /proc/locks: "1: FLOCK  ADVISORY  WRITE PID MAJOR:MINOR:INODE 0 EOF".
    const std::string holder = " " + std::to_string(pid_) + " ";
    // The delimiters make whole numbers match: process 412 is sought as " 412 ", which 4123 does
    // not contain, and inode 77 as ":77 ", which fits only the end of MAJOR:MINOR:INODE.
    const std::string inode = ":" + std::to_string(st.st_ino) + " ";
    const auto deadline = std::chrono::steady_clock::now() + limit;
    do {
        std::istringstream locks(ReadFile("/proc/locks"));
        for (std::string line; std::getline(locks, line);)
            if (line.find("FLOCK") != std::string::npos && line.find(holder) != std::string::npos &&
                line.find(inode) != std::string::npos)
                return true;
        std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

bool TarvexRun::TakesARaiseRequest(const std::string& folder,
                                   std::chrono::milliseconds limit) const {
    const std::string fifo = folder + "/.tarvex.raise";
    // Read and write, so that opening it neither waits for a reader nor fails without one.
    const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    bool taken = false;
    // The descriptor stays open until the wait is over, because a FIFO drops its unread bytes when
    // the last one open on it is closed.
    if (::write(fd, "r", 1) == 1) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        do {
            int waiting = 0;
            // FIONREAD gives the number of bytes still unread. Nothing is read here, so 0 means
            // that the other side took the request.
            taken = ::ioctl(fd, FIONREAD, &waiting) == 0 && waiting == 0;
            if (!taken) std::this_thread::sleep_for(20ms);
        } while (!taken && std::chrono::steady_clock::now() < deadline);
    }
    ::close(fd);
    return taken;
}

// The two ages of each kind leave room for a limit between them, such as 90 days between 1 and
// 200.
EndToEndTest::EndToEndTest() {
    std::filesystem::create_symlink(TarvexBinary(), dir / "tarvex");
    MakeFolder(dir / "mail/receive");
    MakeFolder(dir / "archive");
    Put("7decode/old.7pl", 200);
    Put("7decode/new.p01", 1);
    Put("7decode/old.zip", 200);
    Put("7decode/new.arj", 0);
    Put("7decode/old.inf", 30);
    Put("7decode/new.inf", 0);
    Put("7plusold/old.7pl", 10);
    Put("7plusold/new.p02", 1);
}

void EndToEndTest::Put(const std::string& name, int daysOld) {
    // Written first and dated second, since writing sets the time of the last write to now.
    WriteFile(dir / name, "7PLUS test file " + name + "\r\n");
    SetLastWrite(dir / name, DaysAgo(daysOld));
}

void EndToEndTest::WriteSettings(const Switches& s) {
    WriteFile(dir / "Tarvex.ini", test::SettingsFileText(s, dir / "archive"));
}

}  // namespace tarvex::test
