// SPDX-License-Identifier: GPL-3.0-or-later
#include "AfterScanFaults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>

#include "support/Snapshot.h"

namespace tarvex::test {
namespace {

// `make` receives the path of the second listed file and creates there what shall take its place.
// The first and third file stay as they were, so a row shows that one bad file does not stop the
// others.
void SwapSecond(Terminal& t, const Listed& l, const std::function<void(const std::string&)>& make) {
    PutInPlaceOf(l.Second(t), make);
}

// B.ARJ is the second archive of a move, so a namesake that cannot be replaced shows as the middle
// letter of the outcome, as in "MSM".
void ReplaceNamesake(Terminal& t, const std::function<void(const std::string&)>& make) {
    PutInPlaceOf(t.Moved("B.ARJ"), make);
}

// Gives the archive folder room for small archives only. The old folder goes first because
// TinyDisk mounts on a new one, and since the old B.ARJ goes with it, the namesake is put back
// once the disk is mounted. The disk belongs to `m` and stays mounted after this function returns.
void MakeArchiveFolderATinyDisk(Terminal& t, Mounts& m) {
    std::filesystem::remove_all(t.settings.MovedPath);
    m.disk.emplace(t.settings.MovedPath);
    ASSERT_TRUE(m.disk->mounted()) << m.disk->reason();
    t.Put(t.Moved("B.ARJ"), kOldB, 300);
}

// Leaves the mail folder in place but without a free byte, so it can be found and yet takes no
// message or report. Moving archives does not depend on it: that row still expects "MMM", only
// without the report.
void MakeMailATinyFullDisk(Terminal& t, const Listed&, Mounts& m) {
    std::filesystem::remove_all(t.settings.MailPath);
    m.disk.emplace(t.settings.MailPath);
    ASSERT_TRUE(m.disk->mounted()) << m.disk->reason();
    m.disk->Fill();
}

// The mount is held in `m`, not in a local, because it has to last through the action under test.
void MakeReadOnly(Mounts& m, const std::string& folder) {
    m.readOnly.emplace(folder);
    ASSERT_TRUE(m.readOnly->mounted()) << m.readOnly->reason();
}

// The terminal directory's folders and `paths` handed to the unprivileged user, for a run as it.
void HandToNobody(Terminal& t, const Names& paths) {
    // Another user needs search permission on this directory to reach anything below it.
    ASSERT_EQ(::chmod(t.dir.path().c_str(), 0755), 0);
    // Only the named paths change hands. What a row leaves out keeps its owner, and several rows
    // rest on that: the last one leaves out the decode folder, and deleting a file takes write
    // permission on its folder, not on the file.
    for (const std::string& path : paths) GiveToNobody(path);
}

// The listed files whole where the folder went, under its new name, and no folder under the old.
void ExpectAway(const Terminal& t, const Listed& l) {
    // The files are looked up under the new name, so a file that was removed or changed through a
    // handle on the renamed folder would show as well.
    for (std::size_t i = 0; i < l.names.size(); ++i)
        EXPECT_EQ(Describe(JoinPath(l.Folder(t) + ".away", l.names[i])), l.contents[i]);
    // An action must not create the folder anew under its old name either.
    EXPECT_FALSE(FolderExists(l.Folder(t)));
}

// What the other folder that takes the listed folder's name holds under each listed name: the
// same bytes, but for the second, which is that folder's own.
std::string OtherContent(const Listed& l, std::size_t i) {
    // Index 1 is the second file. For the first and third, the bytes do not tell the two folders
    // apart.
    return i == 1 ? "other " + l.names[i] : l.contents[i];
}

// The listed files whole in the folder that was listed, and the other folder's untouched.
void ExpectListedAndOther(const Terminal& t, const Listed& l) {
    // Both folders are checked, as an action could go wrong in either: by following the new link
    // into the other folder, or by still working in the renamed one.
    for (std::size_t i = 0; i < l.names.size(); ++i) {
        EXPECT_EQ(Describe(JoinPath(l.Folder(t) + ".listed", l.names[i])), l.contents[i]);
        EXPECT_EQ(Describe(t.Outside("other/" + l.names[i])), OtherContent(l, i));
    }
}

// The text must match what the row with the link to an old file puts into the target.
void ExpectTargetKept(const Terminal& t, const Listed&) {
    EXPECT_EQ(Describe(t.Outside("target")), "outside bytes\r\n");
}

// Builds one row per fault. `before` prepares the folders and may mount disks, while `between`
// strikes after the scan. An outcome has one letter per listed file: M moved, C converted, X
// deleted, S left alone. So "MSM" means the second file failed and the other two were moved. A row
// states no outcome for an action it does not cover. Rows that mount something or run as another
// user are marked `real`.
std::vector<AfterScanFault> MakeCatalogue() {
    // The row that uses this captures it by copy, since its function runs after this local is
    // gone.
    const auto folder = [](const std::string& path) { MakeFolder(path); };
    return {
        {.name = "no fault",
         .move = Outcome{.files = "MMM"},
         .conversion = Outcome{.files = "CCC"},
         .deletion = Outcome{.files = "XXX"}},
        {.name = "archive folder missing",
         .before = [](Terminal& t, const Listed&,
                      Mounts&) { std::filesystem::remove_all(t.settings.MovedPath); },
         .move = Outcome{.files = "SSS",
                         .reason = "No such file or directory",
                         .extra =
                             [](const Terminal& t, const Listed&) {
                                 // A missing archive folder is reported, not created.
                                 EXPECT_FALSE(FolderExists(t.settings.MovedPath));
                             }}},
        {.name = "mail folder missing",
         .before = [](Terminal& t, const Listed&,
                      Mounts&) { std::filesystem::remove_all(t.settings.MailPath); },
         .move = Outcome{.files = "MMM", .reportWritten = false},
         .conversion = Outcome{.files = "SSS"}},
        {.name = "the folder renamed away after the scan",
         .between =
             [](Terminal& t, const Listed& l) {
                 // The files themselves stay intact. Only the path the scan saw leads nowhere any
                 // more.
                 std::filesystem::rename(l.Folder(t), l.Folder(t) + ".away");
             },
         .move = Outcome{.files = "SSS", .extra = ExpectAway},
         .conversion = Outcome{.files = "SSS", .extra = ExpectAway},
         .deletion = Outcome{.files = "SSS", .extra = ExpectAway}},
        {.name = "the folder swapped for a link to another folder after the scan",
         // The other folder holds old namesakes; none of them may be touched.
         .between =
             [](Terminal& t, const Listed& l) {
                 // The namesakes are old, so their age would not save them from a deletion that
                 // followed the link.
                 for (std::size_t i = 0; i < l.names.size(); ++i)
                     t.Put(t.Outside("other/" + l.names[i]), OtherContent(l, i), kOld);
                 t.Put(t.Outside("other/" + l.bystander), l.bystanderContent, 1);
                 // The listed folder must give up its name before the link can take it.
                 std::filesystem::rename(l.Folder(t), l.Folder(t) + ".listed");
                 MakeLink(t.Outside("other"), l.Folder(t));
             },
         .move = Outcome{.files = "SSS", .extra = ExpectListedAndOther},
         .conversion = Outcome{.files = "SSS", .extra = ExpectListedAndOther},
         .deletion = Outcome{.files = "SSS", .extra = ExpectListedAndOther}},
        {.name = "the second file vanished after the scan",
         .between = [](Terminal& t, const Listed& l) { ::unlink(l.Second(t).c_str()); },
         .move = Outcome{.files = "MSM", .reason = "No such file or directory"},
         .conversion = Outcome{.files = "CSC"},
         .deletion = Outcome{.files = "XSX"}},
        {.name = "the second file rewritten after the scan",
         .between = [](Terminal& t, const Listed& l) { t.Put(l.Second(t), "rewritten\r\n", 0); },
         .move = Outcome{.files = "MMM", .movedBytes = "rewritten\r\n"},
         .conversion = Outcome{.files = "CCC", .convertedLines = Names{"rewritten"}},
         // The file under the name now is new, and a new file is not old.
         .deletion = Outcome{.files = "XSX", .doubleClick = 'X'}},
        {.name = "the second file swapped for an old folder after the scan",
         .between =
             [](Terminal& t, const Listed& l) {
                 SwapSecond(t, l, [&](const std::string& p) {
                     MakeFolder(p);
                     // The age must not be what spares the folder, so it is dated old. The date
                     // comes last because the path has to exist first.
                     DateOld(t, p);
                 });
             },
         .move = Outcome{.files = "MSM"},
         .conversion = Outcome{.files = "CSC"},
         .deletion = Outcome{.files = "XSX", .reason = "Is a directory"}},
        {.name = "the second file swapped for an old FIFO after the scan",
         // Only a regular file is what a scan lists; nothing may block on the pipe.
         .between =
             [](Terminal& t, const Listed& l) {
                 SwapSecond(t, l, [&](const std::string& p) {
                     MakeFifo(p);
                     // The date is set through the path, without opening the pipe, so the setup
                     // itself cannot block.
                     DateOld(t, p);
                 });
             },
         .move = Outcome{.files = "MSM"},
         .conversion = Outcome{.files = "CSC"},
         .deletion = Outcome{.files = "XSX"}},
        {.name = "the second file swapped for a link to an old file outside after the scan",
         .between =
             [](Terminal& t, const Listed& l) {
                 // The target is old as well, so an age check that followed the link would find it
                 // due for deletion.
                 t.Put(t.Outside("target"), "outside bytes\r\n", kOld);
                 SwapSecond(t, l, [&](const std::string& p) { MakeLink(t.Outside("target"), p); });
             },
         // A link is touched by nobody, however old it or its target is: it stays, and its
         // target is neither read, moved nor deleted.
         .move = Outcome{.files = "MSM", .extra = ExpectTargetKept},
         .conversion = Outcome{.files = "CSC", .extra = ExpectTargetKept},
         .deletion = Outcome{.files = "XSX", .extra = ExpectTargetKept}},
        {.name = "the second file swapped for a link to an old folder outside after the scan",
         .between =
             [](Terminal& t, const Listed& l) {
                 t.Put(t.Outside("folder/kept"), "in the linked folder", kOld);
                 // Creating the file inside renews the folder's date, so the folder is dated after
                 // it. The other way round it would count as new.
                 DateOld(t, t.Outside("folder"));
                 SwapSecond(t, l, [&](const std::string& p) { MakeLink(t.Outside("folder"), p); });
             },
         .deletion = Outcome{.files = "XSX",
                             .extra =
                                 [](const Terminal& t, const Listed&) {
                                     EXPECT_EQ(Describe(t.Outside("folder/kept")),
                                               "in the linked folder");
                                 }}},
        {.name = "namesake in the archive folder is a folder",
         .before = [=](Terminal& t, const Listed&, Mounts&) { ReplaceNamesake(t, folder); },
         .move = Outcome{.files = "MSM"}},
        {.name = "namesake in the archive folder is a FIFO",
         .before = [](Terminal& t, const Listed&, Mounts&) { ReplaceNamesake(t, MakeFifo); },
         .move = Outcome{.files = "MSM"}},
        {.name = "namesake in the archive folder is a link to a file outside",
         .before =
             [](Terminal& t, const Listed&, Mounts&) {
                 // The link's target lies outside the archive folder and has its own text, so a
                 // write through the link would show there.
                 t.Put(t.Outside("B.keep"), "written through the link?");
                 ReplaceNamesake(
                     t, [&](const std::string& path) { MakeLink(t.Outside("B.keep"), path); });
             },
         // The link is replaced by the archive; nothing is written through it.
         .move = Outcome{.files = "MMM",
                         .extra =
                             [](const Terminal& t, const Listed&) {
                                 // The name must now hold the archive itself. A link still in
                                 // place would mean that the move went through it or did not
                                 // happen.
                                 EXPECT_FALSE(IsLink(t.Moved("B.ARJ")));
                                 EXPECT_EQ(Describe(t.Outside("B.keep")),
                                           "written through the link?");
                             }}},
        {.name = "archive folder too small for one archive",
         .real = true,
         .before = [](Terminal& t, const Listed&, Mounts& m) { MakeArchiveFolderATinyDisk(t, m); },
         .move = Outcome{.files = "MSM", .reason = "No space left on device"}},
        {.name = "archive folder on a full disk",
         .real = true,
         .before =
             [](Terminal& t, const Listed&, Mounts& m) {
                 MakeArchiveFolderATinyDisk(t, m);
                 // The disk is filled after the namesake is put back, as there would be no room
                 // for it afterwards. Unlike in the row before, not even the small archives fit
                 // now.
                 m.disk->Fill();
             },
         .move = Outcome{.files = "SSS"}},
        {.name = "a message bigger than the mail disk",
         .real = true,
         .before =
             [](Terminal& t, const Listed&, Mounts& m) {
                 // 64 * 1024 letters and the line end make 65538 bytes, far more than a disk of a
                 // few kilobytes holds. The messages of the first and third file still fit, hence
                 // "CSC".
                 t.Put(t.Decode("b.inf"), std::string(64 * 1024, 'b') + "\r\n");
                 std::filesystem::remove_all(t.settings.MailPath);
                 m.disk.emplace(t.settings.MailPath);
                 ASSERT_TRUE(m.disk->mounted()) << m.disk->reason();
             },
         .conversion = Outcome{.files = "CSC"}},
        {.name = "mail folder on a full disk",
         .real = true,
         .before = MakeMailATinyFullDisk,
         .move = Outcome{.files = "MMM", .reportWritten = false},
         .conversion = Outcome{.files = "SSS"}},
        {.name = "archive folder read-only",
         .real = true,
         .before = [](Terminal& t, const Listed&,
                      Mounts& m) { MakeReadOnly(m, t.settings.MovedPath); },
         .move = Outcome{.files = "SSS"}},
        {.name = "the folder read-only",
         .real = true,
         .before = [](Terminal& t, const Listed& l, Mounts& m) { MakeReadOnly(m, l.Folder(t)); },
         // A file that cannot be claimed could not be removed either: it is neither copied nor
         // converted.
         .move = Outcome{.files = "SSS"},
         .conversion = Outcome{.files = "SSS"},
         .deletion = Outcome{.files = "SSS"}},
        {.name = "mail folder read-only",
         .real = true,
         .before = [](Terminal& t, const Listed&,
                      Mounts& m) { MakeReadOnly(m, t.settings.MailPath); },
         .move = Outcome{.files = "MMM", .reportWritten = false},
         .conversion = Outcome{.files = "SSS"}},
        {.name = "write-protected namesake, run as an unprivileged user",
         .real = true,
         .before =
             [](Terminal& t, const Listed&, Mounts&) {
                 // The archive folder is handed over too, so its permissions would let the user
                 // replace the namesake. The write protection of the file alone has to keep it.
                 HandToNobody(t, {t.settings.DecodePath, t.settings.MovedPath, t.settings.MailPath,
                                  t.Decode("A.ZIP"), t.Decode("B.ARJ"), t.Decode("C.EXE"),
                                  t.Moved("B.ARJ")});
                 // Mode 0444 does not bind root, so this fault exists only for the unprivileged
                 // user.
                 ASSERT_EQ(::chmod(t.Moved("B.ARJ").c_str(), 0444), 0);
             },
         .move = Outcome{.files = "MSM"},
         .asNobody = true},
        {.name = "unreadable archive, run as an unprivileged user",
         .real = true,
         .before =
             [](Terminal& t, const Listed&, Mounts&) {
                 // The decode folder's B.ARJ is left out of the list on purpose, so the user does
                 // not own it. Its namesake in the archive folder is handed over, which leaves the
                 // unreadable source as the only obstacle.
                 HandToNobody(t, {t.settings.DecodePath, t.settings.MovedPath, t.settings.MailPath,
                                  t.Decode("A.ZIP"), t.Decode("C.EXE"), t.Moved("B.ARJ")});
                 ASSERT_EQ(::chmod(t.Decode("B.ARJ").c_str(), 0), 0);  // root's, unreadable
             },
         .move = Outcome{.files = "MSM"},
         .asNobody = true},
        {.name = "unreadable information file, run as an unprivileged user",
         .real = true,
         .before =
             [](Terminal& t, const Listed&, Mounts&) {
                 // The archive folder is not needed for a conversion, and b.inf is left out so
                 // that it stays with its owner.
                 HandToNobody(t, {t.settings.DecodePath, t.settings.MailPath, t.Decode("a.inf"),
                                  t.Decode("c.inf")});
                 ASSERT_EQ(::chmod(t.Decode("b.inf").c_str(), 0), 0);  // root's, unreadable
             },
         .conversion = Outcome{.files = "CSC"},
         .asNobody = true},
        {.name = "folder of another user, run as an unprivileged user",
         .real = true,
         .before = [](Terminal& t, const Listed&,
                      Mounts&) { HandToNobody(t, {t.settings.MailPath}); },
         .deletion = Outcome{.files = "SSS"},
         .asNobody = true},
    };
}

}  // namespace

// Sets a path's date to kOld days before the test's clock, not the machine's, so that the age is
// the same whenever the test runs. The path must exist already.
void DateOld(const Terminal& t, const std::string& path) {
    const LocalDateTime when = AddSeconds(t.clock.Now(), -86400LL * kOld);
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so March 1995 is stored as 95 and 2.
    local.tm_year = when.year - 1900;
    local.tm_mon = when.month - 1;
    local.tm_mday = when.day;
    // At noon, a clock change of an hour cannot push the date into a neighbouring day.
    local.tm_hour = 12;
    // A negative value lets mktime find out whether summer time applies on that day.
    local.tm_isdst = -1;
    struct timespec times[2];
    times[0] = times[1] = {std::mktime(&local), 0};
    // Without this flag a link would pass the date on to its target.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// The rows are built at the first call and live until the program ends, so references and pointers
// to them stay valid.
const std::vector<AfterScanFault>& AfterScanFaults() {
    static const std::vector<AfterScanFault> catalogue = MakeCatalogue();
    return catalogue;
}

}  // namespace tarvex::test
