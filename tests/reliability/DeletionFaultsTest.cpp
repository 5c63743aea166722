// SPDX-License-Identifier: GPL-3.0-or-later
// The deletions under faults: the three age passes (decoded parts in 7plusold, undecoded parts
// and information files in 7decode) and the file list's double-click on each kind. A deletion
// removes only the listed entry of the listed folder: never a link's target, never a file of
// another folder that has taken the listed folder's name; the counters, and the deletion
// report that prints them, count only what was really deleted.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "AfterScanFaults.h"
#include "support/Snapshot.h"
#include "support/Terminal.h"

namespace tarvex::test {
namespace {

// One kind of deletion: its folder, three listed names, and how the start-up run walks it.
struct Kind {
    const char* name;
    std::string Settings::*folder;
    Names files;
    std::string Settings::*pattern;  // CurrentPattern of the pass
    std::string Settings::*days;
    void (Housekeeping::*scan)();
    std::int64_t Housekeeping::*counter;
    const char* reportLine;  // the deletion report's count line, around the count
};

const Kind kKinds[] = {
    {"decoded parts",
     &Settings::OldPath,
     {"a.7pl", "b.p01", "c.err"},
     &Settings::OldPattern,
     &Settings::KillDecodedTime,
     &Housekeeping::ScanOldFiles,
     &Housekeeping::DeletedOld,
     " Old 7plus Files in Dir: "},
    {"undecoded parts",
     &Settings::DecodePath,
     {"a.7pl", "b.p01", "c.err"},
     &Settings::SplitPattern,
     &Settings::KillUnDecTime,
     &Housekeeping::ScanUndecodedFiles,
     &Housekeeping::DeletedUndecoded,
     " Undecoded 7plus Files in Dir: "},
    {"information files",
     &Settings::DecodePath,
     {"a.inf", "b.inf", "c.inf"},
     &Settings::InfoPattern,
     &Settings::KillInfoTime,
     &Housekeeping::ScanInfoFiles,
     &Housekeeping::DeletedInfo,
     " 7plus Info Files in Dir: "},
};

// What must hold for each of the three listed names under a fault of the catalogue
// (AfterScanFaults.h):
//   X  deleted and counted;
//   S  whatever lies under the name is as it was before the deletion, and not counted; a
//      double-click tells why, in the words of the catalogue where it has them.
Listed ListedOf(const Kind& kind) {
    Names contents;
    for (const std::string& name : kind.files) contents.push_back("old " + name);
    return {kind.folder, kind.files, contents, "young" + kind.files[0].substr(1), "young"};
}

std::string In(const Terminal& t, const Kind& kind, const std::string& name) {
    return JoinPath(t.settings.*kind.folder, name);
}

class DeletionFaults : public ::testing::Test {
protected:
    static void Fill(Terminal& t, const Kind& kind) {
        for (const std::string& name : kind.files) t.Put(In(t, kind, name), "old " + name, kOld);
        t.Put(In(t, kind, std::string("young") + kind.files[0].substr(1)), "young", 1);
    }

    static std::map<std::string, std::string> Before(const Terminal& t, const Kind& kind) {
        std::map<std::string, std::string> before;
        for (const std::string& name : kind.files) before[name] = Describe(In(t, kind, name));
        return before;
    }

    // Checks each name's outcome; returns how many were deleted.
    static int ExpectOutcome(const Terminal& t, const Kind& kind, const std::string& outcome,
                             const std::map<std::string, std::string>& before) {
        int deleted = 0;
        for (std::size_t i = 0; i < kind.files.size(); ++i) {
            const std::string& name = kind.files[i];
            if (outcome[i] == '-') continue;
            SCOPED_TRACE(name + " " + outcome[i]);
            EXPECT_EQ(Describe(In(t, kind, name)),
                      outcome[i] == 'X' ? "<missing>" : before.at(name));
            deleted += outcome[i] == 'X' ? 1 : 0;
        }
        if (FolderExists(t.settings.*kind.folder)) {
            EXPECT_EQ(Describe(In(t, kind, std::string("young") + kind.files[0].substr(1))),
                      "young");
        }
        for (const std::string* folder : {&t.settings.DecodePath, &t.settings.OldPath})
            EXPECT_EQ(HiddenEntries(*folder), Names{});
        return deleted;
    }

    static void CheckPass(const AfterScanFault& fault, const Outcome& outcome, const Kind& kind) {
        Terminal t;
        Fill(t, kind);
        Mounts mounts;
        const Listed listed = ListedOf(kind);
        if (fault.before) fault.before(t, listed, mounts);
        t.ScanFor(t.settings.*kind.pattern, t.settings.*kind.days, kind.scan);
        ASSERT_EQ(t.hk.SSFile1.Count(), 4);
        if (fault.between) fault.between(t, listed);
        const auto before = Before(t, kind);

        std::int64_t counted = 0;
        if (fault.asNobody) {
            // The child's counters end with it; the report it writes shows them.
            ASSERT_TRUE(RunAsNobody([&] {
                            t.RunPass();
                            return t.hk.WriteKillerReport(t.settings.YourCall);
                        }).value_or(false));
            const std::string report = t.OnlyMessage();
            for (int n = 0; n <= 3; ++n)
                if (report.find(" I have deleted " + std::to_string(n) + kind.reportLine) !=
                    report.npos)
                    counted = n;
        } else {
            t.RunPass();
            EXPECT_EQ(t.hk.LastIndex, 4) << "the walk goes on to the end of the list";
            counted = t.hk.*kind.counter;
            EXPECT_EQ(t.hk.DeletedOld + t.hk.DeletedUndecoded + t.hk.DeletedInfo, counted);
            ASSERT_TRUE(t.hk.WriteKillerReport(t.settings.YourCall));
        }

        const int deleted = ExpectOutcome(t, kind, outcome.files, before);
        EXPECT_EQ(counted, deleted) << "the counter counts only what was really deleted";
        const std::string report = t.OnlyMessage();
        EXPECT_TRUE(IsWholeMessage(report, "TARVEX Files Killer Report"));
        EXPECT_NE(report.find(" I have deleted " + std::to_string(deleted) + kind.reportLine),
                  std::string::npos)
            << report;
        EXPECT_EQ(t.windows.messages, Names{});
        if (outcome.extra) outcome.extra(t, listed);
    }

    static void CheckDoubleClick(const AfterScanFault& fault, const Outcome& outcome,
                                 const Kind& kind) {
        Terminal t;
        Fill(t, kind);
        Mounts mounts;
        const Listed listed = ListedOf(kind);
        if (fault.before) fault.before(t, listed, mounts);
        (t.hk.*kind.scan)();
        t.hk.SSFile1.Select(1);
        ASSERT_EQ(t.hk.SSFile1.SelectedName(), kind.files[1]);
        if (fault.between) fault.between(t, listed);
        const auto before = Before(t, kind);

        bool told = false;
        if (fault.asNobody) {
            told = RunAsNobody([&] {
                       t.hk.DeleteListedFile();
                       return !t.windows.messages.empty();
                   }).value_or(false);
        } else {
            t.hk.DeleteListedFile();
            told = !t.windows.messages.empty();
            if (told) {
                EXPECT_TRUE(t.windows.messages[0].starts_with("Could not delete "));
                EXPECT_NE(t.windows.messages[0].find(listed.Second(t)), std::string::npos)
                    << t.windows.messages[0];
                EXPECT_NE(t.windows.messages[0].find(outcome.reason), std::string::npos)
                    << t.windows.messages[0];
            }
        }

        // Only the double-clicked name is touched.
        const char second = outcome.doubleClick ? outcome.doubleClick : outcome.files[1];
        ExpectOutcome(t, kind, std::string("S") + second + "S", before);
        EXPECT_EQ(told, second != 'X')
            << "a deletion that did not happen is told, one that did not";
        if (outcome.extra) outcome.extra(t, listed);
    }

    static void ForEach(bool real,
                        void (*check)(const AfterScanFault&, const Outcome&, const Kind&)) {
        for (const AfterScanFault& fault : AfterScanFaults()) {
            if (fault.real != real || !fault.deletion) continue;
            for (const Kind& kind : kKinds) {
                SCOPED_TRACE(std::string(fault.name) + ", " + kind.name);
                check(fault, *fault.deletion, kind);
            }
        }
    }
};

TEST_F(DeletionFaults, APassDeletesOnlyListedOldFilesAndCountsOnlyThose) {
    ForEach(false, CheckPass);
}

TEST_F(DeletionFaults, APassUnderRealFaults) {
    SKIP_WITHOUT_REAL_FAULTS();
    ForEach(true, CheckPass);
}

TEST_F(DeletionFaults, ADoubleClickDeletesOnlyTheListedEntryOrSaysWhy) {
    ForEach(false, CheckDoubleClick);
}

TEST_F(DeletionFaults, ADoubleClickUnderRealFaults) {
    SKIP_WITHOUT_REAL_FAULTS();
    ForEach(true, CheckDoubleClick);
}

}  // namespace
}  // namespace tarvex::test
