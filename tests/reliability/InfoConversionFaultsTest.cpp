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

#include "AfterScanFaults.h"
#include "support/Snapshot.h"
#include "support/Terminal.h"

namespace tarvex::test {
namespace {

const Names kInfoFiles = {"a.inf", "b.inf", "c.inf"};

// What must hold for a, b and c under a fault of the catalogue (AfterScanFaults.h):
//   C  converted: one whole message carries its name and its lines, the file is gone, counted;
//   S  stayed: the file is as it was, no message names it, not counted;
//   K  kept: its message is whole, but the file could not go and stays as it was, not counted.
const Listed kListed{&Settings::DecodePath,
                     kInfoFiles,
                     {"about a\r\n", "about b\r\n  indented line of b", ""},
                     "c.7pl",
                     "a part, no information file"};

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

void Check(const AfterScanFault& fault, const Outcome& outcome) {
    Terminal t;
    t.settings.Info2Message = 1;
    t.Put(t.Decode("a.inf"), kListed.contents[0], 30);
    t.Put(t.Decode("b.inf"), kListed.contents[1], 30);
    t.Put(t.Decode("c.inf"), kListed.contents[2], 0);
    t.Put(t.Decode(kListed.bystander), kListed.bystanderContent, 0);
    Mounts mounts;
    if (fault.before) fault.before(t, kListed, mounts);
    t.ScanFor(t.settings.InfoPattern, "0", &Housekeeping::ScanInfoFiles);
    ASSERT_EQ(t.hk.SSFile1.Entries(), kInfoFiles);
    if (fault.between) fault.between(t, kListed);
    std::map<std::string, std::string> before;
    for (const std::string& name : kInfoFiles) before[name] = Describe(t.Decode(name));

    std::int64_t deletedInfo = 0;
    if (fault.asNobody) {
        // The child's counter ends with it; its exit status carries whether it was right.
        const int expected =
            static_cast<int>(std::count(outcome.files.begin(), outcome.files.end(), 'C'));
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
        {"a.inf", {"about a"}},
        {"b.inf", outcome.convertedLines.value_or(Names{"about b", "  indented line of b"})},
        {"c.inf", {}}};
    const auto messages = MessagesByInfoFile(t);
    int converted = 0;
    for (std::size_t i = 0; i < kInfoFiles.size(); ++i) {
        const std::string& name = kInfoFiles[i];
        const char done = outcome.files[i];
        SCOPED_TRACE(name + " " + done);
        const auto message = messages.find(name);
        if (done == 'S') {
            EXPECT_EQ(message, messages.end()) << "a message for a file that stayed unread";
        } else {
            ASSERT_NE(message, messages.end());
            EXPECT_EQ(message->second.lines, lines.at(name));
        }
        EXPECT_EQ(Describe(t.Decode(name)), done == 'C' ? "<missing>" : before[name]);
        converted += done == 'C' ? 1 : 0;
    }
    EXPECT_EQ(messages.size(),
              static_cast<std::size_t>(std::count_if(outcome.files.begin(), outcome.files.end(),
                                                     [](char c) { return c != 'S'; })));
    EXPECT_EQ(deletedInfo, converted) << "DeletedInfo counts only the files that went";
    EXPECT_EQ(t.hk.DeletedUndecoded + t.hk.DeletedOld, 0);
    if (FolderExists(t.settings.DecodePath)) {
        EXPECT_EQ(Describe(t.Decode(kListed.bystander)), kListed.bystanderContent);
    }
    for (const std::string& folder : {t.settings.DecodePath, t.settings.MailPath})
        EXPECT_EQ(HiddenEntries(folder), Names{}) << folder;
    EXPECT_EQ(t.windows.messages, Names{});
    if (outcome.extra) outcome.extra(t, kListed);
}

void ForEachFault(bool real) {
    for (const AfterScanFault& fault : AfterScanFaults()) {
        if (fault.real != real || !fault.conversion) continue;
        SCOPED_TRACE(fault.name);
        Check(fault, *fault.conversion);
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
