// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "housekeeping/Housekeeping.h"
#include "platform/SystemFiles.h"  // what the tests look at the disk with
#include "support/ManualClock.h"
#include "support/RealFaults.h"
#include "support/RecordingWindowSystem.h"
#include "support/SteppedFiles.h"
#include "support/TempDir.h"
#include "support/TerminalSettings.h"

namespace tarvex::test {

using Names = std::vector<std::string>;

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

// A terminal directory in a temporary folder: 7decode, 7plusold, mail/receive, an archive
// folder and a folder "outside" it, the first-run settings of SetUpTerminal (a test that needs
// another callsign or run mode sets it itself), a clock stopped at `now` (by default 20 May 1996
// 10:30:00, so the first message is 1ED1A3A8.TXT), and the housekeeping working on them. A plain
// class, so that a table of cases gets a fresh terminal directory for every row; fixtures derive
// from it.
class Terminal {
public:
    static constexpr LocalDateTime kStart{1996, 5, 20, 10, 30, 0};

    explicit Terminal(LocalDateTime now = kStart);
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    std::string Decode(std::string_view name) const { return JoinPath(settings.DecodePath, name); }
    std::string Old(std::string_view name) const { return JoinPath(settings.OldPath, name); }
    std::string Moved(std::string_view name) const { return JoinPath(settings.MovedPath, name); }
    std::string Mail(std::string_view name) const { return JoinPath(settings.MailPath, name); }
    std::string Outside(std::string_view name) const {
        return dir / ("outside/" + std::string(name));
    }

    // Writes a file dated `daysAgo` days before the clock's date, at noon.
    void Put(const std::string& path, std::string_view bytes = "x", long long daysAgo = 0);

    // Sets up a start-up pass and runs its scan; RunPass then does the per-file work, so that
    // a test can change the folders between the two as the terminal program might.
    void ScanFor(const std::string& pattern, const std::string& days, void (Housekeeping::*scan)());
    void RunPass() { hk.ProcessListedFiles(); }
    // A whole start-up pass, its scan and its per-file work.
    void Pass(const std::string& pattern, const std::string& days, void (Housekeeping::*scan)()) {
        ScanFor(pattern, days, scan);
        RunPass();
    }

    // The visible files of the mail folder (hidden leftovers are checked apart), without the
    // filler of a full disk: the messages.
    Names MailFiles() const;
    // Every entry of the mail folder, hidden leftovers and the filler of a full disk included:
    // for a test that nothing else was left there.
    Names MailEntries() const { return FolderEntries(settings.MailPath); }
    // The only message, or a note of how many there are.
    std::string OnlyMessage() const;

    TempDir dir;
    Settings settings;
    ManualClock clock;
    RecordingWindowSystem windows;
    RecordingViewer viewer;
    // What the housekeeping works on: the system's file system, with the steps the test's.
    SteppedFiles fileSystem;
    FileActions fileActions{settings, clock, fileSystem, std::cerr};
    Housekeeping hk{settings, clock, fileSystem, windows, viewer, fileActions};

private:
    CurrentDirectoryGuard startDirectory_;
};

// Entries of a folder whose names begin with ".": leftovers of temporary files.
Names HiddenEntries(const std::string& folder);
// Visible entries of a folder, sorted.
Names VisibleEntries(const std::string& folder);

void MakeFifo(const std::string& path);
// Removes the file at `path` and has `make` put something else under its name (a folder, a
// FIFO, a link): what another program may do between a scan and a pass.
void PutInPlaceOf(const std::string& path, const std::function<void(const std::string&)>& make);
void MakeLink(const std::string& target, const std::string& link);
bool IsLink(const std::string& path);
// Makes a path the unprivileged user's own.
void GiveToNobody(const std::string& path);

// Lines of a message file, each with its CR LF.
std::string Lines(std::initializer_list<std::string_view> lines);

// Whether a message file is whole: every line ends in CR LF and the six-line header is there
// with the given title.
::testing::AssertionResult IsWholeMessage(const std::string& text, std::string_view title);

// The tests of real faults need root: mounts of their own, a switch to the unprivileged user.
#define SKIP_WITHOUT_REAL_FAULTS()                                                           \
    if (!::tarvex::test::RunningAsRoot() || !::tarvex::test::PrivateMounts()) {              \
        GTEST_SKIP() << "real faults need root here: a tmpfs, a read-only bind mount and a " \
                        "switch to an unprivileged user";                                    \
    }

#define SKIP_UNLESS_MOUNTED(disk) \
    if (!(disk).mounted()) GTEST_SKIP() << (disk).reason()

}  // namespace tarvex::test
