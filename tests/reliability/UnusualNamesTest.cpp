// SPDX-License-Identifier: GPL-3.0-or-later
// Names a terminal program may give its files: outside ASCII, with blanks, beginning with "-",
// and of the greatest length a folder entry can have (255 bytes). Every operation that moves,
// converts or deletes takes them like any other name, and the messages carry them unchanged.
#include <gtest/gtest.h>

#include <map>

#include "support/Snapshot.h"
#include "support/Terminal.h"

namespace tarvex::test {
namespace {

// The unusual names with the extension `ext`, which the first-run patterns match.
Names UnusualNames(const std::string& ext) {
    // Each é takes two bytes, so the loop stops at the last whole character that fits. With a
    // four-byte extension it ends at 250 bytes, 125 characters, and the full name has 254 bytes:
    // one more é would make 256.
    std::string multibyte;
    while (multibyte.size() + 2 + ext.size() <= 255) multibyte += "\xC3\xA9";  // é
    // The order matters to the callers: the name at index 4 is the one checked for being exactly
    // 255 bytes long.
    return {
        "Funkger\xC3\xA4t \xC3\x9F" + ext,
        "two  blanks and a tab\t" + ext,
        "-rf" + ext,
        "--help" + ext,
        std::string(255 - ext.size(), 'n') + ext,
        multibyte + ext,
    };
}

// The name is part of the content, so two files that were mixed up on the way would show in the
// comparison.
std::string Content(const std::string& name) {
    return "content of " + name;
}

TEST(UnusualNames, ThePassMovesThemAndReportsThemByName) {
    Terminal t;
    const Names names = UnusualNames(".zip");
    // 251 times "n" and the four bytes of ".zip" make 255.
    ASSERT_EQ(names[4].size(), 255u) << "the longest name a folder entry can have";
    for (const std::string& name : names) t.Put(t.Decode(name), Content(name));
    t.ScanFor(t.settings.ArchPattern, "0", &Housekeeping::ScanArchives);
    // Checked before the pass, so that a name the scan missed is not mistaken for one the pass
    // failed to move.
    ASSERT_EQ(t.hk.SSFile1.Count(), static_cast<int>(names.size()));
    t.RunPass();

    const std::string report = t.OnlyMessage();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Describe(t.Moved(name)), Content(name));
        EXPECT_EQ(Describe(t.Decode(name)), "<missing>");
        // The line ends and the blank on both sides make the search match only a whole report line
        // with the name unchanged. The size is that of the content: "content of -rf.zip" gives 18.
        EXPECT_NE(report.find("\r\n " + name + "  Size: " + std::to_string(Content(name).size()) +
                              "\r\n"),
                  std::string::npos)
            << report;
    }
    // Hidden entries would be temporary copies that a move left behind.
    EXPECT_EQ(HiddenEntries(t.settings.MovedPath), Names{});
}

TEST(UnusualNames, ADoubleClickMovesAndDeletesThem) {
    Terminal t;
    const Names archives = UnusualNames(".zip"), parts = UnusualNames(".7pl");
    for (const std::string& name : archives) t.Put(t.Decode(name), Content(name));
    for (const std::string& name : parts) t.Put(t.Decode(name), Content(name));
    // Each turn takes one archive and one part; both lists have the same length, so the folder is
    // empty at the end. Both scans fill the same list, so each has to run again before entry 0 is
    // selected.
    for (std::size_t i = 0; i < archives.size(); ++i) {
        t.hk.ScanArchives();
        t.hk.SSFile1.Select(0);
        // Read before the call, because the scan decides which file comes first and the checks
        // need its name afterwards.
        const std::string archive = t.hk.SSFile1.SelectedName();
        t.hk.DeleteListedFile();
        EXPECT_EQ(Describe(t.Moved(archive)), Content(archive));
        t.hk.ScanUndecodedFiles();
        t.hk.SSFile1.Select(0);
        const std::string part = t.hk.SSFile1.SelectedName();
        t.hk.DeleteListedFile();
        EXPECT_EQ(Describe(t.Decode(part)), "<missing>");
    }
    EXPECT_EQ(VisibleEntries(t.settings.DecodePath), Names{});
    EXPECT_EQ(t.windows.messages, Names{});
}

TEST(UnusualNames, TheConversionNamesEachInformationFileInItsMessage) {
    Terminal t;
    t.settings.Info2Message = 1;
    const Names names = UnusualNames(".inf");
    for (const std::string& name : names) t.Put(t.Decode(name), "about " + name + "\r\n");
    t.ScanFor(t.settings.InfoPattern, "0", &Housekeeping::ScanInfoFiles);
    t.RunPass();

    // Keyed by the file name found in the message: two messages that give the same name fall
    // together, and the count below is then too small.
    std::map<std::string, std::string> messages;
    for (const std::string& file : t.MailFiles()) {
        const std::string text = ReadFile(t.Mail(file));
        const std::size_t start = text.find("InfoFile:    ");
        ASSERT_NE(start, std::string::npos) << text;
        // The label with its four blanks is 13 characters long; the name is what follows up to the
        // line end, so blanks and tabs inside it are kept.
        messages[text.substr(start + 13, text.find("\r\n", start) - start - 13)] = text;
    }
    ASSERT_EQ(messages.size(), names.size());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ASSERT_EQ(messages.count(name), 1u);
        // The text of the information file must close the message, after one empty line.
        EXPECT_TRUE(messages[name].ends_with("\r\n\r\nabout " + name + "\r\n"));
        EXPECT_EQ(Describe(t.Decode(name)), "<missing>");
    }
    EXPECT_EQ(t.hk.DeletedInfo, static_cast<std::int64_t>(names.size()));
}

TEST(UnusualNames, TheAgePassDeletesAndCountsThem) {
    Terminal t;
    const Names names = UnusualNames(".p01");
    for (const std::string& name : names) t.Put(t.Decode(name), Content(name), 200);
    // The limit comes from the record here, not "0" as above; the age of 200 given to the files
    // has to lie beyond it for the folder to end up empty.
    t.ScanFor(t.settings.SplitPattern, t.settings.KillUnDecTime, &Housekeeping::ScanUndecodedFiles);
    t.RunPass();
    EXPECT_EQ(VisibleEntries(t.settings.DecodePath), Names{});
    EXPECT_EQ(t.hk.DeletedUndecoded, static_cast<std::int64_t>(names.size()));
}

}  // namespace
}  // namespace tarvex::test
