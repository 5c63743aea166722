// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "support/SettingsFile.h"
#include "support/TempDir.h"

namespace tarvex::test {

// The program as built.
std::string TarvexBinary();

// Today at noon, `days` days back.
LocalDateTime DaysAgo(int days);

struct RunOptions {
    std::vector<std::string> args = {};
    // What the program gets as argv[0] (`exec -a`); its path when empty.
    std::string argv0 = {};
    // "NAME=" removes NAME from the environment; "NAME=value" sets it.
    std::vector<std::string> env = {};
    // Starts from an empty environment, as `env -i` does, before `env` is applied.
    bool bareEnvironment = false;
    // Standard error a pipe whose reader has gone, as in `tarvex 2>&1 | head -1` once head ends.
    bool closedStandardError = false;
    // The largest file the program may write, in bytes (`ulimit -f`); none when 0.
    long long fileSizeLimit = 0;
    // The most descriptors the program may have open (`ulimit -n`); no limit of ours when 0.
    int descriptorLimit = 0;
    // JOURNAL_STREAM set to the device and inode of this descriptor as the program gets it, as
    // systemd names the journal's stream: 2 when standard error is the journal, 1 when only
    // standard output is; not set by this when -1.
    int journalStreamOf = -1;
    // Runs as user and group kNobodyId without supplementary groups, as an ordinary user runs it.
    bool asNobody = false;
};

// The real program started as TERMINAL/tarvex (by that full path) from the folder "/", its standard
// output and error caught in files outside the terminal directory; killed at the end if it still
// runs.
class TarvexRun {
public:
    explicit TarvexRun(const std::string& terminal, RunOptions options = {});
    ~TarvexRun();
    TarvexRun(const TarvexRun&) = delete;
    TarvexRun& operator=(const TarvexRun&) = delete;

    // Waits up to `limit` for the program to end; its exit status, or -1 when it still runs.
    int WaitForExit(std::chrono::milliseconds limit);
    // Waits up to `limit` until the program holds the instance lock of `folder`, an flock on the
    // folder that /proc/locks lists with the program's number; false when it did not.
    bool WaitForTheLock(const std::string& folder, std::chrono::milliseconds limit) const;
    // Asks the program running in `folder` to come to the front, as a second start does, and
    // waits up to `limit` until it has taken the request out of the folder's .tarvex.raise;
    // false when it did not. A program that takes it is running its window loop.
    bool TakesARaiseRequest(const std::string& folder, std::chrono::milliseconds limit) const;
    // What it has written so far.
    std::string Out() const { return ReadFile(output_ / "stdout"); }
    std::string Err() const { return ReadFile(output_ / "stderr"); }

private:
    TempDir output_;
    pid_t pid_ = -1;
    bool exited_ = false;
};

// A terminal directory with the program linked into it, its mail/receive and archive folders,
// and an old and a new file of each kind: in 7decode old.7pl (200 days), new.p01 (1 day),
// old.zip (200), new.arj (0), old.inf (30), new.inf (0); in 7plusold old.7pl (10), new.p02 (1).
class EndToEndTest : public ::testing::Test {
protected:
    EndToEndTest();

    void Put(const std::string& name, int daysOld);
    void WriteSettings(const Switches& s);
    std::vector<std::string> In(const std::string& folder) const {
        return FolderEntries(dir / folder);
    }
    std::string Message(std::size_t i) const {
        return ReadFile(dir / ("mail/receive/" + In("mail/receive").at(i)));
    }

    TempDir dir;
};

}  // namespace tarvex::test
