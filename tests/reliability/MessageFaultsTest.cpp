// SPDX-License-Identifier: GPL-3.0-or-later
// The three message writers under faults of the mail folder: each leaves one whole message or,
// when it cannot, nothing at all (no half message, no temporary file) and says so to its caller.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "support/Terminal.h"

namespace tarvex::test {
namespace {

// One of the three message writers, as Check sees it: `title` goes to IsWholeMessage, and the
// result of `write` is compared with what then lies in the mail folder.
struct Writer {
    const char* name;
    const char* title;
    // Writes the message; true when the writer says it was written.
    std::function<bool(Terminal&)> write;
};

const Writer kWriters[] = {
    {"deletion report", "TARVEX Files Killer Report",
     [](Terminal& t) { return t.hk.WriteKillerReport(t.settings.YourCall); }},
    {"information message", "Text of 7Plus Info file",
     [](Terminal& t) {
         t.Put(t.Decode("a.inf"), "line\r\n");
         // WriteInfoMessage is called directly here and not through RunPass, so the scan and the
         // lines of the body are set up by hand first.
         t.hk.ScanInfoFiles();
         t.hk.InfoLines = {"line"};
         return t.hk.WriteInfoMessage(t.settings.YourCall);
     }},
    {"mover report", "TARVEX Archives Mover Report",
     [](Terminal& t) {
         // The mover has no result of its own; its report is there or not.
         t.Put(t.Decode("A.ZIP"), "archive");
         t.ScanFor(t.settings.ArchPattern, "0", &Housekeeping::ScanArchives);
         t.RunPass();
         // Any file in the mail folder counts as written, so half a report would make this true
         // and fail a fault that expects false.
         return !t.MailFiles().empty();
     }},
};

// A state of the mail folder, made before the writer runs. `real` decides which of the two tests
// takes it, and `written` is the result expected of all three writers alike.
struct MailFault {
    const char* name;
    bool real;
    std::function<void(Terminal&, Mounts&)> make;
    bool written;
    bool asNobody = false;
};

// Only removes the folder; the caller puts a file, a link or a mount in its place, or nothing for
// the missing folder.
void ReplaceMailFolder(Terminal& t) {
    std::filesystem::remove_all(t.settings.MailPath);
}

const MailFault kFaults[] = {
    {"mail folder missing", false, [](Terminal& t, Mounts&) { ReplaceMailFolder(t); }, false},
    {"mail folder is a file", false,
     [](Terminal& t, Mounts&) {
         ReplaceMailFolder(t);
         WriteFile(t.settings.MailPath, "not a folder");
     },
     false},
    {"mail folder is a link to a folder elsewhere", false,
     [](Terminal& t, Mounts&) {
         ReplaceMailFolder(t);
         MakeFolder(t.Outside("mail"));
         MakeLink(t.Outside("mail"), t.settings.MailPath);
     },
     true},
    {"mail folder on a full disk", true,
     [](Terminal& t, Mounts& m) {
         ReplaceMailFolder(t);
         m.disk.emplace(t.settings.MailPath);
         ASSERT_TRUE(m.disk->mounted()) << m.disk->reason();
         m.disk->Fill();
     },
     false},
    {"mail folder read-only", true,
     [](Terminal& t, Mounts& m) {
         m.readOnly.emplace(t.settings.MailPath);
         ASSERT_TRUE(m.readOnly->mounted()) << m.readOnly->reason();
     },
     false},
    {"mail folder of another user, run as an unprivileged user", true,
     [](Terminal& t, Mounts&) {
         // The unprivileged user must be able to pass through the terminal directory. The decode
         // and archive folders are then given to that user and the mail folder is not, so only the
         // mail folder stands in the writer's way.
         ASSERT_EQ(::chmod(t.dir.path().c_str(), 0755), 0);
         for (const std::string& path : {t.settings.DecodePath, t.settings.MovedPath})
             GiveToNobody(path);
     },
     false, true},
};

void Check(const MailFault& fault, const Writer& writer) {
    Terminal t;
    // Declared after the terminal and so destroyed before it: a mount made by the fault lasts
    // through the checks and is gone before the terminal's own members are.
    Mounts mounts;
    fault.make(t, mounts);
    bool said = false;
    if (fault.asNobody) {
        // No result from the child counts as true, which fails the check below, since the fault
        // run this way expects false.
        said = RunAsNobody([&] { return writer.write(t); }).value_or(true);
    } else {
        said = writer.write(t);
    }
    EXPECT_EQ(said, fault.written);
    const Names files = t.MailFiles();
    if (fault.written) {
        ASSERT_EQ(files.size(), 1u);
        EXPECT_TRUE(IsWholeMessage(ReadFile(t.Mail(files[0])), writer.title));
    } else {
        EXPECT_EQ(files, Names{}) << "no half message";
    }
    // The folder may be missing or a plain file here. is_directory follows links, so the linked
    // folder is searched for temporaries too.
    if (std::filesystem::is_directory(t.settings.MailPath)) {
        EXPECT_EQ(HiddenEntries(t.settings.MailPath), Names{});
    }
    EXPECT_EQ(t.windows.messages, Names{});
}

void ForEach(bool real) {
    for (const MailFault& fault : kFaults) {
        if (fault.real != real) continue;
        for (const Writer& writer : kWriters) {
            SCOPED_TRACE(std::string(fault.name) + ", " + writer.name);
            Check(fault, writer);
        }
    }
}

TEST(MessageFaults, AMessageIsWholeOrNotThere) {
    ForEach(false);
}

TEST(MessageFaults, UnderRealFaults) {
    SKIP_WITHOUT_REAL_FAULTS();
    ForEach(true);
}

}  // namespace
}  // namespace tarvex::test
