// SPDX-License-Identifier: GPL-3.0-or-later
// The archive mover under real faults, in both of its uses: pass 2 of the start-up run, which
// moves every listed archive and then reports, and the file list's double-click on one archive.
// Whatever the fault, every archive ends whole in the archive folder or stays whole where it
// was, a file of the same name in the archive folder is replaced only by a complete copy, no
// temporary file is left, and the report names as moved only what was moved.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "AfterScanFaults.h"
#include "support/Snapshot.h"
#include "support/Terminal.h"

namespace tarvex::test {
namespace {

const std::string kA(1000, 'a');
const std::string kB(20000, 'b');  // too big for a 16k disk that holds anything else
const std::string kC = "ccc c";
const Names kArchives = {"A.ZIP", "B.ARJ", "C.EXE"};

// What must hold afterwards under a fault of the catalogue (AfterScanFaults.h), for A, B and C
// in the pass (the double-click uses B's letter):
//   M  moved: whole in the archive folder with the bytes it had when the move began, gone
//      from 7decode, reported with its size;
//   S  stayed: 7decode and the archive folder hold under its name exactly what they held
//      before, and the report says it was not moved, and why where the catalogue says;
//   D  copied, not moved: the archive folder holds a whole copy, the original stays whole in
//      7decode, and the report says it was not moved.
const Listed kListed{&Settings::DecodePath, kArchives, {kA, kB, kC}, "part.7pl", "not an archive"};

class ArchiveMoveFaults : public ::testing::Test {
protected:
    // A terminal directory with three archives and a 7plus part in 7decode, and an older B.ARJ
    // in the archive folder.
    static void Fill(Terminal& t) {
        t.Put(t.Decode("A.ZIP"), kA);
        t.Put(t.Decode("B.ARJ"), kB);
        t.Put(t.Decode("C.EXE"), kC);
        t.Put(t.Decode("part.7pl"), "not an archive", 200);
        t.Put(t.Moved("B.ARJ"), kOldB, 300);
    }

    static std::string MovedBytes(const Outcome& outcome, const std::string& name) {
        return name == "A.ZIP" ? kA : name == "C.EXE" ? kC : outcome.movedBytes.value_or(kB);
    }

    // What must hold for one archive; `before` holds what its two paths held before the move.
    static void ExpectOutcome(const Terminal& t, const std::string& name, char outcome,
                              const std::string& movedBytes,
                              const std::pair<std::string, std::string>& before) {
        SCOPED_TRACE(name + " " + outcome);
        const std::string source = t.Decode(name), target = t.Moved(name);
        switch (outcome) {
            case 'M':
                EXPECT_EQ(Describe(target), movedBytes);
                EXPECT_EQ(Describe(source), "<missing>");
                break;
            case 'S':
                EXPECT_EQ(Describe(source), before.first);
                EXPECT_EQ(Describe(target), before.second);
                break;
            case 'D':
                EXPECT_EQ(Describe(source), before.first);
                EXPECT_EQ(Describe(target), movedBytes);
                break;
            default:
                ADD_FAILURE() << "no such outcome";
        }
    }

    static void ExpectNoLeftovers(const Terminal& t) {
        for (const std::string& folder :
             {t.settings.DecodePath, t.settings.MovedPath, t.settings.MailPath})
            EXPECT_EQ(HiddenEntries(folder), Names{}) << folder;
    }

    // The archive lines of the mover report: after the ten lines of header and folder, before
    // the four closing lines.
    static Names ArchiveLines(const std::string& report) {
        Names lines;
        std::size_t start = 0;
        for (std::size_t end; (end = report.find("\r\n", start)) != report.npos; start = end + 2)
            lines.push_back(report.substr(start, end - start));
        if (lines.size() < 14) return {};
        return Names(lines.begin() + 10, lines.end() - 4);
    }

    static void CheckPass(const AfterScanFault& fault, const Outcome& outcome) {
        Terminal t;
        Fill(t);
        Mounts mounts;
        if (fault.before) fault.before(t, kListed, mounts);
        t.ScanFor(t.settings.ArchPattern, "0", &Housekeeping::ScanArchives);
        ASSERT_EQ(t.hk.SSFile1.Entries(), kArchives);
        if (fault.between) fault.between(t, kListed);
        std::map<std::string, std::pair<std::string, std::string>> before;
        for (const std::string& name : kArchives)
            before[name] = {Describe(t.Decode(name)), Describe(t.Moved(name))};

        if (fault.asNobody) {
            ASSERT_TRUE(RunAsNobody([&] {
                            t.RunPass();
                            return true;
                        }).has_value());
        } else {
            t.RunPass();
        }

        for (std::size_t i = 0; i < kArchives.size(); ++i)
            ExpectOutcome(t, kArchives[i], outcome.files[i], MovedBytes(outcome, kArchives[i]),
                          before[kArchives[i]]);
        if (FolderExists(t.settings.DecodePath)) {
            EXPECT_EQ(Describe(t.Decode("part.7pl")), "not an archive");
        }
        ExpectNoLeftovers(t);
        EXPECT_EQ(t.windows.messages, Names{}) << "an unattended pass shows no message box";
        if (outcome.extra) outcome.extra(t, kListed);

        if (!outcome.reportWritten) {
            EXPECT_EQ(t.MailFiles(), Names{}) << "no half report";
            return;
        }
        const std::string report = t.OnlyMessage();
        EXPECT_TRUE(IsWholeMessage(report, "TARVEX Archives Mover Report"));
        const Names lines = ArchiveLines(report);
        ASSERT_EQ(lines.size(), kArchives.size()) << report;
        for (std::size_t i = 0; i < kArchives.size(); ++i) {
            const std::string& name = kArchives[i];
            if (outcome.files[i] == 'M')
                EXPECT_EQ(lines[i], " " + name + "  Size: " +
                                        std::to_string(MovedBytes(outcome, name).size()));
            else if (!outcome.reason.empty())
                EXPECT_EQ(lines[i], " " + name + "  not moved: " + outcome.reason);
            else
                EXPECT_TRUE(lines[i].starts_with(" " + name + "  not moved: ")) << lines[i];
        }
    }

    static void CheckDoubleClick(const AfterScanFault& fault, const Outcome& outcome) {
        Terminal t;
        Fill(t);
        Mounts mounts;
        if (fault.before) fault.before(t, kListed, mounts);
        t.hk.ScanArchives();
        t.hk.SSFile1.Select(1);
        ASSERT_EQ(t.hk.SSFile1.SelectedName(), "B.ARJ");
        if (fault.between) fault.between(t, kListed);
        const std::pair<std::string, std::string> before = {Describe(t.Decode("B.ARJ")),
                                                            Describe(t.Moved("B.ARJ"))};

        bool told = false;
        if (fault.asNobody) {
            const auto shown = RunAsNobody([&] {
                t.hk.DeleteListedFile();
                return !t.windows.messages.empty();
            });
            ASSERT_TRUE(shown.has_value());
            told = *shown;
        } else {
            t.hk.DeleteListedFile();
            told = !t.windows.messages.empty();
            if (told) {
                ASSERT_EQ(t.windows.messages.size(), 1u);
                EXPECT_TRUE(t.windows.messages[0].starts_with("Could not move "))
                    << t.windows.messages[0];
                EXPECT_NE(t.windows.messages[0].find(t.Decode("B.ARJ")), std::string::npos)
                    << t.windows.messages[0];
                EXPECT_NE(t.windows.messages[0].find(outcome.reason), std::string::npos)
                    << t.windows.messages[0];
            }
            int left = 0;
            for (const std::string& name : kArchives)
                left += std::filesystem::is_regular_file(
                            std::filesystem::symlink_status(t.Decode(name)))
                            ? 1
                            : 0;  // what a scan lists: no link
            EXPECT_EQ(t.hk.VSElastic2.Text(),
                      "We have " + std::to_string(left) + " Rebuilt Archives in 7decode dir.");
        }

        const char second = outcome.files[1];
        ExpectOutcome(t, "B.ARJ", second, outcome.movedBytes.value_or(kB), before);
        EXPECT_EQ(told, second != 'M') << "a move that did not happen is told, one that did is not";
        if (FolderExists(t.settings.DecodePath)) {
            EXPECT_EQ(Describe(t.Decode("A.ZIP")), kA);
            EXPECT_EQ(Describe(t.Decode("C.EXE")), kC);
        }
        ExpectNoLeftovers(t);
        if (outcome.extra) outcome.extra(t, kListed);
    }

    static void ForEachFault(bool real, void (*check)(const AfterScanFault&, const Outcome&)) {
        for (const AfterScanFault& fault : AfterScanFaults()) {
            if (fault.real != real || !fault.move) continue;
            SCOPED_TRACE(fault.name);
            check(fault, *fault.move);
        }
    }
};

TEST_F(ArchiveMoveFaults, ThePassMovesWhatItCanAndReportsOnlyWhatMoved) {
    ForEachFault(false, CheckPass);
}

TEST_F(ArchiveMoveFaults, ThePassUnderRealFaults) {
    SKIP_WITHOUT_REAL_FAULTS();
    ForEachFault(true, CheckPass);
}

TEST_F(ArchiveMoveFaults, ADoubleClickMovesTheArchiveOrLeavesItAndSaysWhy) {
    ForEachFault(false, CheckDoubleClick);
}

TEST_F(ArchiveMoveFaults, ADoubleClickUnderRealFaults) {
    SKIP_WITHOUT_REAL_FAULTS();
    ForEachFault(true, CheckDoubleClick);
}

}  // namespace
}  // namespace tarvex::test
