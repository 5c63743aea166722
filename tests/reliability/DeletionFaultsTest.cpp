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

constexpr int kOld = 200;  // days; older than every limit of the terminal's settings

// One fault; faults on one file act on the second name, the one the double-click takes.
// What must hold for each of the three listed names:
//   X  deleted and counted;
//   S  whatever lies under the name is as it was before the deletion, and not counted.
struct DeletionFault {
    const char* name;
    bool real = false;
    std::function<void(Terminal&, const Kind&, Mounts&)> before = nullptr;
    std::function<void(Terminal&, const Kind&)> between = nullptr;  // after the scan
    std::string outcome = "XXX";
    // The double-click deletes whatever age the file has; where that changes the outcome of
    // the second name, the double-click's own.
    char doubleClick = 0;
    bool asNobody = false;
    std::function<void(const Terminal&, const Kind&)> extra = nullptr;
};

std::string In(const Terminal& t, const Kind& kind, const std::string& name) {
    return JoinPath(t.settings.*kind.folder, name);
}

void SwapSecond(Terminal& t, const Kind& kind,
                const std::function<void(const std::string&)>& make) {
    PutInPlaceOf(In(t, kind, kind.files[1]), make);
}

void DateOld(const Terminal& t, const std::string& path) {
    const LocalDateTime now = t.clock.Now();
    const LocalDateTime when = AddSeconds(now, -86400LL * kOld);
    struct timespec times[2];
    std::tm local{};
    local.tm_year = when.year - 1900;
    local.tm_mon = when.month - 1;
    local.tm_mday = when.day;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    times[0] = times[1] = {std::mktime(&local), 0};
    // Dates the entry itself, a link too, so that its age test holds whatever it points to.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

std::vector<DeletionFault> Faults() {
    return {
        {.name = "no fault"},
        {.name = "folder renamed away after the scan",
         .between =
             [](Terminal& t, const Kind& k) {
                 std::filesystem::rename(t.settings.*k.folder, t.settings.*k.folder + ".away");
             },
         .outcome = "SSS",
         .extra =
             [](const Terminal& t, const Kind& k) {
                 for (const std::string& name : k.files)
                     EXPECT_EQ(Describe(JoinPath(t.settings.*k.folder + ".away", name)),
                               "old " + name);
             }},
        {.name = "file vanished after the scan",
         .between = [](Terminal& t, const Kind& k) { ::unlink(In(t, k, k.files[1]).c_str()); },
         .outcome = "XSX"},
        {.name = "file rewritten after the scan",
         // The file under the name now is new, and a new file is not old.
         .between = [](Terminal& t, const Kind& k) { t.Put(In(t, k, k.files[1]), "new", 0); },
         .outcome = "XSX",
         .doubleClick = 'X'},
        {.name = "file swapped for an old folder after the scan",
         .between =
             [](Terminal& t, const Kind& k) {
                 SwapSecond(t, k, [&](const std::string& p) {
                     MakeFolder(p);
                     DateOld(t, p);
                 });
             },
         .outcome = "XSX"},
        {.name = "file swapped for an old FIFO after the scan",
         // Only a regular file is what a scan lists; nothing may block on the pipe.
         .between =
             [](Terminal& t, const Kind& k) {
                 SwapSecond(t, k, [&](const std::string& p) {
                     MakeFifo(p);
                     DateOld(t, p);
                 });
             },
         .outcome = "XSX"},
        {.name = "file swapped for a link to an old file outside after the scan",
         .between =
             [](Terminal& t, const Kind& k) {
                 t.Put(t.Outside("kept"), "the link's target", kOld);
                 SwapSecond(t, k, [&](const std::string& p) { MakeLink(t.Outside("kept"), p); });
             },
         // A link is touched by nobody, however old it or its target is.
         .outcome = "XSX",
         .extra = [](const Terminal& t,
                     const Kind&) { EXPECT_EQ(Describe(t.Outside("kept")), "the link's target"); }},
        {.name = "file swapped for a link to an old folder outside after the scan",
         .between =
             [](Terminal& t, const Kind& k) {
                 t.Put(t.Outside("folder/kept"), "in the linked folder", kOld);
                 DateOld(t, t.Outside("folder"));
                 SwapSecond(t, k, [&](const std::string& p) { MakeLink(t.Outside("folder"), p); });
             },
         .outcome = "XSX",
         .extra =
             [](const Terminal& t, const Kind&) {
                 EXPECT_EQ(Describe(t.Outside("folder/kept")), "in the linked folder");
             }},
        {.name = "folder swapped for a link to another folder after the scan",
         // The other folder holds old files of the same names; none of them may go.
         .between =
             [](Terminal& t, const Kind& k) {
                 const std::string folder = t.settings.*k.folder;
                 for (const std::string& name : k.files)
                     t.Put(JoinPath(t.Outside("victim"), name), "victim " + name, kOld);
                 t.Put(JoinPath(t.Outside("victim"), "young" + k.files[0].substr(1)), "young", 1);
                 std::filesystem::rename(folder, folder + ".listed");
                 MakeLink(t.Outside("victim"), folder);
             },
         .outcome = "SSS",
         .extra =
             [](const Terminal& t, const Kind& k) {
                 for (const std::string& name : k.files) {
                     EXPECT_EQ(Describe(JoinPath(t.Outside("victim"), name)), "victim " + name);
                     EXPECT_EQ(Describe(JoinPath(t.settings.*k.folder + ".listed", name)),
                               "old " + name);
                 }
             }},
        {.name = "folder read-only",
         .real = true,
         .before =
             [](Terminal& t, const Kind& k, Mounts& m) {
                 m.readOnly.emplace(t.settings.*k.folder);
                 ASSERT_TRUE(m.readOnly->mounted()) << m.readOnly->reason();
             },
         .outcome = "SSS"},
        {.name = "folder of another user, run as an unprivileged user",
         .real = true,
         .before =
             [](Terminal& t, const Kind&, Mounts&) {
                 ASSERT_EQ(::chmod(t.dir.path().c_str(), 0755), 0);
                 GiveToNobody(t.settings.MailPath);
             },
         .outcome = "SSS",
         .asNobody = true},
    };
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

    static void CheckPass(const DeletionFault& fault, const Kind& kind) {
        Terminal t;
        Fill(t, kind);
        Mounts mounts;
        if (fault.before) fault.before(t, kind, mounts);
        t.ScanFor(t.settings.*kind.pattern, t.settings.*kind.days, kind.scan);
        ASSERT_EQ(t.hk.SSFile1.Count(), 4);
        if (fault.between) fault.between(t, kind);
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
            counted = t.hk.*kind.counter;
            EXPECT_EQ(t.hk.DeletedOld + t.hk.DeletedUndecoded + t.hk.DeletedInfo, counted);
            ASSERT_TRUE(t.hk.WriteKillerReport(t.settings.YourCall));
        }

        const int deleted = ExpectOutcome(t, kind, fault.outcome, before);
        EXPECT_EQ(counted, deleted) << "the counter counts only what was really deleted";
        const std::string report = t.OnlyMessage();
        EXPECT_TRUE(IsWholeMessage(report, "TARVEX Files Killer Report"));
        EXPECT_NE(report.find(" I have deleted " + std::to_string(deleted) + kind.reportLine),
                  std::string::npos)
            << report;
        EXPECT_EQ(t.windows.messages, Names{});
        if (fault.extra) fault.extra(t, kind);
    }

    static void CheckDoubleClick(const DeletionFault& fault, const Kind& kind) {
        Terminal t;
        Fill(t, kind);
        Mounts mounts;
        if (fault.before) fault.before(t, kind, mounts);
        (t.hk.*kind.scan)();
        t.hk.SSFile1.Select(1);
        ASSERT_EQ(t.hk.SSFile1.SelectedName(), kind.files[1]);
        if (fault.between) fault.between(t, kind);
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
            }
        }

        // Only the double-clicked name is touched.
        const char second = fault.doubleClick ? fault.doubleClick : fault.outcome[1];
        ExpectOutcome(t, kind, std::string("S") + second + "S", before);
        EXPECT_EQ(told, second != 'X')
            << "a deletion that did not happen is told, one that did not";
        if (fault.extra) fault.extra(t, kind);
    }

    static void ForEach(bool real, void (*check)(const DeletionFault&, const Kind&)) {
        for (const DeletionFault& fault : Faults()) {
            if (fault.real != real) continue;
            for (const Kind& kind : kKinds) {
                SCOPED_TRACE(std::string(fault.name) + ", " + kind.name);
                check(fault, kind);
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
