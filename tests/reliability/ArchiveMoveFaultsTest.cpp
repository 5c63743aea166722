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

#include "support/Snapshot.h"
#include "support/Terminal.h"

namespace tarvex::test {
namespace {

const std::string kA(1000, 'a');
const std::string kB(20000, 'b');  // too big for a 16k disk that holds anything else
const std::string kC = "ccc c";
const std::string kOldB = "B.ARJ as the user archived it last year";
const Names kArchives = {"A.ZIP", "B.ARJ", "C.EXE"};

// One fault. Faults that act on one archive act on B.ARJ, the one the double-click takes.
// What must hold afterwards, for A, B and C in the pass (the double-click uses B's letter):
//   M  moved: whole in the archive folder with the bytes it had when the move began, gone
//      from 7decode, reported with its size;
//   S  stayed: 7decode and the archive folder hold under its name exactly what they held
//      before, and the report says it was not moved;
//   D  copied, not moved: the archive folder holds a whole copy, the original stays whole in
//      7decode, and the report says it was not moved.
struct MoveFault {
    const char* name;
    bool real = false;  // needs root
    std::function<void(Terminal&, Mounts&)> before = nullptr;
    std::function<void(Terminal&)> between = nullptr;  // after the scan, before the move
    std::string outcome = "MMM";
    bool reportWritten = true;
    std::string movedB = kB;  // B's bytes when the move begins
    bool asNobody = false;
    std::function<void(const Terminal&)> extra = nullptr;
};

void MakeArchiveFolderATinyDisk(Terminal& t, Mounts& m) {
    std::filesystem::remove_all(t.settings.MovedPath);
    m.disk.emplace(t.settings.MovedPath);
    ASSERT_TRUE(m.disk->mounted()) << m.disk->reason();
    t.Put(t.Moved("B.ARJ"), kOldB, 300);
}

void MakeMailATinyFullDisk(Terminal& t, Mounts& m) {
    std::filesystem::remove_all(t.settings.MailPath);
    m.disk.emplace(t.settings.MailPath);
    ASSERT_TRUE(m.disk->mounted()) << m.disk->reason();
    m.disk->Fill();
}

std::function<void(Terminal&, Mounts&)> ReadOnly(std::string Settings::*folder) {
    return [folder](Terminal& t, Mounts& m) {
        m.readOnly.emplace(t.settings.*folder);
        ASSERT_TRUE(m.readOnly->mounted()) << m.readOnly->reason();
    };
}

void SwapB(Terminal& t, const std::function<void(const std::string&)>& make) {
    PutInPlaceOf(t.Decode("B.ARJ"), make);
}

void ReplaceNamesake(Terminal& t, const std::function<void(const std::string&)>& make) {
    PutInPlaceOf(t.Moved("B.ARJ"), make);
}

std::vector<MoveFault> Faults() {
    const auto folder = [](const std::string& path) { MakeFolder(path); };
    return {
        {.name = "no fault", .outcome = "MMM"},
        {.name = "archive folder missing",
         .before = [](Terminal& t, Mounts&) { std::filesystem::remove_all(t.settings.MovedPath); },
         .outcome = "SSS"},
        {.name = "mail folder missing",
         .before = [](Terminal& t, Mounts&) { std::filesystem::remove_all(t.settings.MailPath); },
         .reportWritten = false},
        {.name = "7decode renamed away after the scan",
         .between =
             [](Terminal& t) {
                 std::filesystem::rename(t.settings.DecodePath, t.settings.DecodePath + ".away");
             },
         .outcome = "SSS",
         .extra =
             [](const Terminal& t) {
                 const std::string away = t.settings.DecodePath + ".away/";
                 EXPECT_EQ(Describe(away + "A.ZIP"), kA);
                 EXPECT_EQ(Describe(away + "B.ARJ"), kB);
                 EXPECT_EQ(Describe(away + "C.EXE"), kC);
                 EXPECT_FALSE(FolderExists(t.settings.DecodePath));
             }},
        {.name = "7decode swapped for a link to another folder after the scan",
         .between =
             [](Terminal& t) {
                 // The other folder holds namesakes; none of them may be moved.
                 t.Put(t.Outside("other/A.ZIP"), kA);
                 t.Put(t.Outside("other/B.ARJ"), "another folder's B.ARJ");
                 t.Put(t.Outside("other/C.EXE"), kC);
                 t.Put(t.Outside("other/part.7pl"), "not an archive");
                 std::filesystem::rename(t.settings.DecodePath, t.settings.DecodePath + ".listed");
                 MakeLink(t.Outside("other"), t.settings.DecodePath);
             },
         .outcome = "SSS",
         .extra =
             [](const Terminal& t) {
                 EXPECT_EQ(Describe(t.settings.DecodePath + ".listed/B.ARJ"), kB);
                 EXPECT_EQ(Describe(t.Outside("other/B.ARJ")), "another folder's B.ARJ");
             }},
        {.name = "archive vanished after the scan",
         .between = [](Terminal& t) { ::unlink(t.Decode("B.ARJ").c_str()); },
         .outcome = "MSM"},
        {.name = "archive rewritten after the scan",
         .between = [](Terminal& t) { t.Put(t.Decode("B.ARJ"), "rebuilt once more"); },
         .movedB = "rebuilt once more"},
        {.name = "archive swapped for a folder after the scan",
         .between = [=](Terminal& t) { SwapB(t, folder); },
         .outcome = "MSM"},
        {.name = "archive swapped for a FIFO after the scan",
         .between = [](Terminal& t) { SwapB(t, MakeFifo); },
         .outcome = "MSM"},
        {.name = "archive swapped for a link to a file outside after the scan",
         .between =
             [](Terminal& t) {
                 t.Put(t.Outside("B.real"), "outside bytes");
                 SwapB(t, [&](const std::string& path) { MakeLink(t.Outside("B.real"), path); });
             },
         // A link is touched by nobody: it stays, and its target is neither read nor moved.
         .outcome = "MSM",
         .extra =
             [](const Terminal& t) { EXPECT_EQ(Describe(t.Outside("B.real")), "outside bytes"); }},
        {.name = "namesake in the archive folder is a folder",
         .before = [=](Terminal& t, Mounts&) { ReplaceNamesake(t, folder); },
         .outcome = "MSM"},
        {.name = "namesake in the archive folder is a FIFO",
         .before = [](Terminal& t, Mounts&) { ReplaceNamesake(t, MakeFifo); },
         .outcome = "MSM"},
        {.name = "namesake in the archive folder is a link to a file outside",
         .before =
             [](Terminal& t, Mounts&) {
                 t.Put(t.Outside("B.keep"), "written through the link?");
                 ReplaceNamesake(
                     t, [&](const std::string& path) { MakeLink(t.Outside("B.keep"), path); });
             },
         // The link is replaced by the archive; nothing is written through it.
         .extra =
             [](const Terminal& t) {
                 EXPECT_FALSE(IsLink(t.Moved("B.ARJ")));
                 EXPECT_EQ(Describe(t.Outside("B.keep")), "written through the link?");
             }},
        {.name = "archive folder too small for one archive",
         .real = true,
         .before = MakeArchiveFolderATinyDisk,
         .outcome = "MSM"},
        {.name = "archive folder on a full disk",
         .real = true,
         .before =
             [](Terminal& t, Mounts& m) {
                 MakeArchiveFolderATinyDisk(t, m);
                 m.disk->Fill();
             },
         .outcome = "SSS"},
        {.name = "mail folder on a full disk",
         .real = true,
         .before = MakeMailATinyFullDisk,
         .reportWritten = false},
        {.name = "archive folder read-only",
         .real = true,
         .before = ReadOnly(&Settings::MovedPath),
         .outcome = "SSS"},
        {.name = "7decode read-only",
         .real = true,
         .before = ReadOnly(&Settings::DecodePath),
         // An archive that cannot be claimed could not be removed either: it is not copied.
         .outcome = "SSS"},
        {.name = "mail folder read-only",
         .real = true,
         .before = ReadOnly(&Settings::MailPath),
         .reportWritten = false},
        {.name = "write-protected namesake, run as an unprivileged user",
         .real = true,
         .before =
             [](Terminal& t, Mounts&) {
                 ASSERT_EQ(::chmod(t.dir.path().c_str(), 0755), 0);
                 for (const std::string& path :
                      {t.settings.DecodePath, t.settings.MovedPath, t.settings.MailPath,
                       t.Decode("A.ZIP"), t.Decode("B.ARJ"), t.Decode("C.EXE"), t.Moved("B.ARJ")})
                     GiveToNobody(path);
                 ASSERT_EQ(::chmod(t.Moved("B.ARJ").c_str(), 0444), 0);
             },
         .outcome = "MSM",
         .asNobody = true},
        {.name = "unreadable archive, run as an unprivileged user",
         .real = true,
         .before =
             [](Terminal& t, Mounts&) {
                 ASSERT_EQ(::chmod(t.dir.path().c_str(), 0755), 0);
                 for (const std::string& path :
                      {t.settings.DecodePath, t.settings.MovedPath, t.settings.MailPath,
                       t.Decode("A.ZIP"), t.Decode("C.EXE"), t.Moved("B.ARJ")})
                     GiveToNobody(path);
                 ASSERT_EQ(::chmod(t.Decode("B.ARJ").c_str(), 0), 0);  // root's, unreadable
             },
         .outcome = "MSM",
         .asNobody = true},
    };
}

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

    static std::string MovedBytes(const MoveFault& fault, const std::string& name) {
        return name == "A.ZIP" ? kA : name == "C.EXE" ? kC : fault.movedB;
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

    static void CheckPass(const MoveFault& fault) {
        Terminal t;
        Fill(t);
        Mounts mounts;
        if (fault.before) fault.before(t, mounts);
        t.ScanFor(t.settings.ArchPattern, "0", &Housekeeping::ScanArchives);
        ASSERT_EQ(t.hk.SSFile1.Entries(), kArchives);
        if (fault.between) fault.between(t);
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
            ExpectOutcome(t, kArchives[i], fault.outcome[i], MovedBytes(fault, kArchives[i]),
                          before[kArchives[i]]);
        if (FolderExists(t.settings.DecodePath)) {
            EXPECT_EQ(Describe(t.Decode("part.7pl")), "not an archive");
        }
        ExpectNoLeftovers(t);
        EXPECT_EQ(t.windows.messages, Names{}) << "an unattended pass shows no message box";
        if (fault.extra) fault.extra(t);

        if (!fault.reportWritten) {
            EXPECT_EQ(t.MailFiles(), Names{}) << "no half report";
            return;
        }
        const std::string report = t.OnlyMessage();
        EXPECT_TRUE(IsWholeMessage(report, "TARVEX Archives Mover Report"));
        const Names lines = ArchiveLines(report);
        ASSERT_EQ(lines.size(), kArchives.size()) << report;
        for (std::size_t i = 0; i < kArchives.size(); ++i) {
            const std::string& name = kArchives[i];
            if (fault.outcome[i] == 'M')
                EXPECT_EQ(lines[i],
                          " " + name + "  Size: " + std::to_string(MovedBytes(fault, name).size()));
            else
                EXPECT_TRUE(lines[i].starts_with(" " + name + "  not moved: ")) << lines[i];
        }
    }

    static void CheckDoubleClick(const MoveFault& fault) {
        Terminal t;
        Fill(t);
        Mounts mounts;
        if (fault.before) fault.before(t, mounts);
        t.hk.ScanArchives();
        t.hk.SSFile1.Select(1);
        ASSERT_EQ(t.hk.SSFile1.SelectedName(), "B.ARJ");
        if (fault.between) fault.between(t);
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

        const char outcome = fault.outcome[1];
        ExpectOutcome(t, "B.ARJ", outcome, fault.movedB, before);
        EXPECT_EQ(told, outcome != 'M')
            << "a move that did not happen is told, one that did is not";
        if (FolderExists(t.settings.DecodePath)) {
            EXPECT_EQ(Describe(t.Decode("A.ZIP")), kA);
            EXPECT_EQ(Describe(t.Decode("C.EXE")), kC);
        }
        ExpectNoLeftovers(t);
        if (fault.extra) fault.extra(t);
    }

    static void ForEachFault(bool real, void (*check)(const MoveFault&)) {
        for (const MoveFault& fault : Faults()) {
            if (fault.real != real) continue;
            SCOPED_TRACE(fault.name);
            check(fault);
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
