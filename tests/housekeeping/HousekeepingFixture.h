#pragma once

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "housekeeping/Housekeeping.h"
#include "support/TempDir.h"
#include "support/TerminalSettings.h"

namespace tarvex::test {

// The text viewer's model, recording what it was given.
class RecordingViewer final : public InfoViewer {
public:
    void ReplaceText(const std::string& newText) override {
        text = newText;
        ++replacements;
    }
    void Show() override { ++shows; }

    std::string text = "<before>";
    int replacements = 0;
    int shows = 0;
};

// A terminal directory in a temporary folder (7decode, 7plusold, mail/receive and an
// archive folder), first-run settings, a clock at noon on 15 June 2024, and the
// housekeeping working on them.
class HousekeepingTest : public ::testing::Test {
protected:
    HousekeepingTest() { SetUpTerminal(settings, dir.path(), dir / "download"); }

    static LocalDateTime Noon(int year, int month, int day) { return {year, month, day, 12, 0, 0}; }

    // Writes a file last written `daysAgo` days before the clock's date, at noon.
    void Put(const std::string& path, long long daysAgo = 0, std::string_view bytes = "x") {
        WriteFile(path, bytes);
        const LocalDateTime now = clock.Now();
        SetLastWrite(path, AddSeconds(Noon(now.year, now.month, now.day), -daysAgo * 86400));
    }
    std::string InDecode(const std::string& name) const {
        return JoinPath(settings.DecodePath, name);
    }
    std::string InOld(const std::string& name) const { return JoinPath(settings.OldPath, name); }
    std::string InMoved(const std::string& name) const {
        return JoinPath(settings.MovedPath, name);
    }
    std::string InMail(const std::string& name) const { return JoinPath(settings.MailPath, name); }
    std::vector<std::string> MailFiles() const { return FolderEntries(settings.MailPath); }

    TempDir dir;
    Settings settings;
    ManualClock clock{Noon(2024, 6, 15)};
    RecordingWindowSystem windows;
    RecordingViewer viewer;
    Housekeeping hk{settings, clock, windows, viewer};

private:
    CurrentDirectoryGuard startDirectory_;
};

// A tiny tmpfs mounted over a folder for the length of a test: a full disk.
class TinyDisk {
public:
    TinyDisk(std::string folder, const char* size) : folder_(std::move(folder)) {
        const std::string options = std::string("size=") + size;
        mounted_ =
            ::geteuid() == 0 && ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~TinyDisk() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;
    bool mounted() const { return mounted_; }

private:
    std::string folder_;
    bool mounted_ = false;
};

#define SKIP_UNLESS_MOUNTED(disk) \
    if (!(disk).mounted())        \
    GTEST_SKIP() << "a tmpfs cannot be mounted here (needs root and mount permission)"

// Lines of a message file, each with its CR LF.
inline std::string Lines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) text.append(line).append("\r\n");
    return text;
}

}  // namespace tarvex::test
