// SPDX-License-Identifier: GPL-3.0-or-later
// Pass 1, information files into messages, under faults. An information file goes only once
// its message is whole in the mail folder; DeletedInfo counts only the files that went; no
// half message and no temporary file is left; nothing blocks on a pipe.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "support/Snapshot.h"
#include "support/Terminal.h"

namespace tarvex::test {
namespace {

const Names kInfoFiles = {"a.inf", "b.inf", "c.inf"};

// One fault; faults on one file act on b.inf. What must hold for a, b and c:
//   C  converted: one whole message carries its name and its lines, the file is gone, counted;
//   S  stayed: the file is as it was, no message names it, not counted;
//   K  kept: its message is whole, but the file could not go and stays as it was, not counted.
struct ConversionFault {
    const char* name;
    bool real = false;
    std::function<void(Terminal&, Mounts&)> before = nullptr;
    std::function<void(Terminal&)> between = nullptr;  // after the scan, before the pass
    std::string outcome = "CCC";
    Names linesOfB = {"about b", "  indented line of b"};  // b's lines when the pass reads it
    bool asNobody = false;
    std::function<void(const Terminal&)> extra = nullptr;
};

void SwapB(Terminal& t, const std::function<void(const std::string&)>& make) {
    PutInPlaceOf(t.Decode("b.inf"), make);
}

std::vector<ConversionFault> Faults() {
    return {
        {.name = "no fault"},
        {.name = "mail folder missing",
         .before = [](Terminal& t, Mounts&) { std::filesystem::remove_all(t.settings.MailPath); },
         .outcome = "SSS"},
        {.name = "7decode renamed away after the scan",
         .between =
             [](Terminal& t) {
                 std::filesystem::rename(t.settings.DecodePath, t.settings.DecodePath + ".away");
             },
         .outcome = "SSS",
         .extra =
             [](const Terminal& t) {
                 EXPECT_EQ(Describe(t.settings.DecodePath + ".away/a.inf"), "about a\r\n");
             }},
        {.name = "7decode swapped for a link to another folder after the scan",
         // What is read is what is removed: through the folder the scan listed, or not at all.
         .between =
             [](Terminal& t) {
                 for (const std::string& name : kInfoFiles)
                     t.Put(t.Outside("other/" + name), "other " + name + "\r\n");
                 t.Put(t.Outside("other/c.7pl"), "a part, no information file");
                 std::filesystem::rename(t.settings.DecodePath, t.settings.DecodePath + ".listed");
                 MakeLink(t.Outside("other"), t.settings.DecodePath);
             },
         .outcome = "SSS",
         .extra =
             [](const Terminal& t) {
                 EXPECT_EQ(Describe(t.settings.DecodePath + ".listed/b.inf"),
                           "about b\r\n  indented line of b");
                 EXPECT_EQ(Describe(t.Outside("other/b.inf")), "other b.inf\r\n");
             }},
        {.name = "information file vanished after the scan",
         .between = [](Terminal& t) { ::unlink(t.Decode("b.inf").c_str()); },
         .outcome = "CSC"},
        {.name = "information file rewritten after the scan",
         .between = [](Terminal& t) { t.Put(t.Decode("b.inf"), "rewritten\r\n"); },
         .linesOfB = {"rewritten"}},
        {.name = "information file swapped for a folder after the scan",
         .between = [](Terminal& t) { SwapB(t, [](const std::string& p) { MakeFolder(p); }); },
         .outcome = "CSC"},
        {.name = "information file swapped for a FIFO after the scan",
         .between = [](Terminal& t) { SwapB(t, MakeFifo); },
         .outcome = "CSC"},
        {.name = "information file swapped for a link to a file outside after the scan",
         .between =
             [](Terminal& t) {
                 t.Put(t.Outside("b.real"), "outside line\r\n");
                 SwapB(t, [&](const std::string& p) { MakeLink(t.Outside("b.real"), p); });
             },
         // A link is touched by nobody: no message of the lines it points to, and it stays.
         .outcome = "CSC",
         .extra =
             [](const Terminal& t) {
                 EXPECT_EQ(Describe(t.Outside("b.real")), "outside line\r\n");
             }},
        {.name = "message bigger than the mail disk",
         .real = true,
         .before =
             [](Terminal& t, Mounts& m) {
                 t.Put(t.Decode("b.inf"), std::string(64 * 1024, 'b') + "\r\n");
                 std::filesystem::remove_all(t.settings.MailPath);
                 m.disk.emplace(t.settings.MailPath);
                 ASSERT_TRUE(m.disk->mounted()) << m.disk->reason();
             },
         .outcome = "CSC"},
        {.name = "mail folder on a full disk",
         .real = true,
         .before =
             [](Terminal& t, Mounts& m) {
                 std::filesystem::remove_all(t.settings.MailPath);
                 m.disk.emplace(t.settings.MailPath);
                 ASSERT_TRUE(m.disk->mounted()) << m.disk->reason();
                 m.disk->Fill();
             },
         .outcome = "SSS"},
        {.name = "mail folder read-only",
         .real = true,
         .before =
             [](Terminal& t, Mounts& m) {
                 m.readOnly.emplace(t.settings.MailPath);
                 ASSERT_TRUE(m.readOnly->mounted()) << m.readOnly->reason();
             },
         .outcome = "SSS"},
        {.name = "7decode read-only",
         .real = true,
         .before =
             [](Terminal& t, Mounts& m) {
                 m.readOnly.emplace(t.settings.DecodePath);
                 ASSERT_TRUE(m.readOnly->mounted()) << m.readOnly->reason();
             },
         // A file that cannot be claimed could not be removed either: no message, no duplicate.
         .outcome = "SSS"},
        {.name = "unreadable information file, run as an unprivileged user",
         .real = true,
         .before =
             [](Terminal& t, Mounts&) {
                 ASSERT_EQ(::chmod(t.dir.path().c_str(), 0755), 0);
                 for (const std::string& path : {t.settings.DecodePath, t.settings.MailPath,
                                                 t.Decode("a.inf"), t.Decode("c.inf")})
                     GiveToNobody(path);
                 ASSERT_EQ(::chmod(t.Decode("b.inf").c_str(), 0), 0);  // root's, unreadable
             },
         .outcome = "CSC",
         .asNobody = true},
    };
}

// The name in a message's "InfoFile:" line and the lines of its body.
struct Message {
    std::string infoFile;
    Names lines;
};

std::map<std::string, Message> MessagesByInfoFile(const Terminal& t) {
    std::map<std::string, Message> messages;
    for (const std::string& file : t.MailFiles()) {
        const std::string text = ReadFile(t.Mail(file));
        EXPECT_TRUE(IsWholeMessage(text, "Text of 7Plus Info file")) << file;
        Names lines;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find("\r\n", start)) != text.npos; start = end + 2)
            lines.push_back(text.substr(start, end - start));
        if (lines.size() < 8 || !lines[6].starts_with("InfoFile:    ") || !lines[7].empty()) {
            ADD_FAILURE() << "no information message: " << text;
            continue;
        }
        Message message{lines[6].substr(13), Names(lines.begin() + 8, lines.end())};
        EXPECT_EQ(messages.count(message.infoFile), 0u) << "two messages for " << message.infoFile;
        messages[message.infoFile] = message;
    }
    return messages;
}

void Check(const ConversionFault& fault) {
    Terminal t;
    t.settings.Info2Message = 1;
    t.Put(t.Decode("a.inf"), "about a\r\n", 30);
    t.Put(t.Decode("b.inf"), "about b\r\n  indented line of b", 30);
    t.Put(t.Decode("c.inf"), "", 0);
    t.Put(t.Decode("c.7pl"), "a part, no information file", 0);
    Mounts mounts;
    if (fault.before) fault.before(t, mounts);
    t.ScanFor(t.settings.InfoPattern, "0", &Housekeeping::ScanInfoFiles);
    ASSERT_EQ(t.hk.SSFile1.Entries(), kInfoFiles);
    if (fault.between) fault.between(t);
    std::map<std::string, std::string> before;
    for (const std::string& name : kInfoFiles) before[name] = Describe(t.Decode(name));

    std::int64_t deletedInfo = 0;
    if (fault.asNobody) {
        // The child's counter ends with it; its exit status carries whether it was right.
        const int expected =
            static_cast<int>(std::count(fault.outcome.begin(), fault.outcome.end(), 'C'));
        ASSERT_TRUE(RunAsNobody([&] {
                        t.RunPass();
                        return t.hk.DeletedInfo == expected;
                    }).value_or(false))
            << "DeletedInfo is not " << expected;
        deletedInfo = expected;
    } else {
        t.RunPass();
        deletedInfo = t.hk.DeletedInfo;
    }

    const std::map<std::string, Names> lines = {
        {"a.inf", {"about a"}}, {"b.inf", fault.linesOfB}, {"c.inf", {}}};
    const auto messages = MessagesByInfoFile(t);
    int converted = 0;
    for (std::size_t i = 0; i < kInfoFiles.size(); ++i) {
        const std::string& name = kInfoFiles[i];
        const char outcome = fault.outcome[i];
        SCOPED_TRACE(name + " " + outcome);
        const auto message = messages.find(name);
        if (outcome == 'S') {
            EXPECT_EQ(message, messages.end()) << "a message for a file that stayed unread";
        } else {
            ASSERT_NE(message, messages.end());
            EXPECT_EQ(message->second.lines, lines.at(name));
        }
        EXPECT_EQ(Describe(t.Decode(name)), outcome == 'C' ? "<missing>" : before[name]);
        converted += outcome == 'C' ? 1 : 0;
    }
    EXPECT_EQ(messages.size(),
              static_cast<std::size_t>(std::count_if(fault.outcome.begin(), fault.outcome.end(),
                                                     [](char c) { return c != 'S'; })));
    EXPECT_EQ(deletedInfo, converted) << "DeletedInfo counts only the files that went";
    EXPECT_EQ(t.hk.DeletedUndecoded + t.hk.DeletedOld, 0);
    if (FolderExists(t.settings.DecodePath)) {
        EXPECT_EQ(Describe(t.Decode("c.7pl")), "a part, no information file");
    }
    for (const std::string& folder : {t.settings.DecodePath, t.settings.MailPath})
        EXPECT_EQ(HiddenEntries(folder), Names{}) << folder;
    EXPECT_EQ(t.windows.messages, Names{});
    if (fault.extra) fault.extra(t);
}

void ForEachFault(bool real) {
    for (const ConversionFault& fault : Faults()) {
        if (fault.real != real) continue;
        SCOPED_TRACE(fault.name);
        Check(fault);
    }
}

TEST(InfoConversionFaults, AnInformationFileGoesOnlyAfterItsWholeMessage) {
    ForEachFault(false);
}

TEST(InfoConversionFaults, UnderRealFaults) {
    SKIP_WITHOUT_REAL_FAULTS();
    ForEachFault(true);
}

}  // namespace
}  // namespace tarvex::test
