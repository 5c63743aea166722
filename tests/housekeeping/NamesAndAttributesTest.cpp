// SPDX-License-Identifier: GPL-3.0-or-later
// Archives and information files with the names and attributes a terminal's folders can hold:
// after every run each archive is in exactly one place with its bytes, and each information
// file becomes one message at most.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

#include "HousekeepingFixture.h"
#include "support/NamesAndAttributes.h"

namespace tarvex::test {
namespace {

struct File {
    const char* name;
    const char* bytes;
    bool readOnly = false;
};

enum class Pass { Archives, InfoFiles };

struct Case {
    const char* what;
    Pass pass;
    std::vector<File> decode;
    std::vector<File> archived;  // in the archive folder before the first run
    // The archive folder takes names that differ only in letter case for one (FAT, NTFS).
    bool caseBlindArchive;
    int runs;
    Names decodeAfter;
    std::vector<File> archivedAfter;  // their names as the archive folder lists them
    int messages;
    const char* reportLine;  // a line of the first run's report, with its CR LF; "" for none
};

// One terminal directory, and a start-up run of one pass on it.
class OnePassTerminal : public Terminal {
public:
    void Once(tarvex::test::Pass pass) {
        settings.YourCall = "dl1abc";
        settings.Info2Message = 1;
        if (pass == Pass::Archives)
            Terminal::Pass(settings.ArchPattern, "0", &Housekeeping::ScanArchives);
        else
            Terminal::Pass(settings.InfoPattern, "0", &Housekeeping::ScanInfoFiles);
    }
};

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// The files of the terminal's 7decode and archive folder.
std::vector<std::string> FilesOf(const Terminal& terminal) {
    std::vector<std::string> paths;
    for (const std::string* folder : {&terminal.settings.DecodePath, &terminal.settings.MovedPath})
        for (const std::string& name : VisibleEntries(*folder))
            paths.push_back(JoinPath(*folder, name));
    return paths;
}

// What a folder holds, for a failure's message.
std::string Bytes(const std::vector<std::string>& folderEntries, const std::string& folder) {
    std::string all;
    for (const std::string& name : folderEntries)
        all += name + "=" + ReadFile(JoinPath(folder, name)) + ";";
    return all;
}

TEST(NamesAndAttributes, EveryArchiveEndsInOnePlaceAndEveryInformationFileInOneMessage) {
    const Case cases[] = {
        {"a read-only archive is moved whole, and stays read-only",
         Pass::Archives,
         {{"RO.ZIP", "read-only archive", true}},
         {},
         false,
         2,
         {},
         {{"RO.ZIP", "read-only archive", true}},
         1,
         " RO.ZIP  Size: 17\r\n"},
        {"a read-only information file becomes one message, and goes",
         Pass::InfoFiles,
         {{"RO.INF", "about ro\r\n", true}},
         {},
         false,
         2,
         {},
         {},
         1,
         ""},
        {"of two archives whose names differ only in letter case the second stays",
         Pass::Archives,
         {{"Case.zip", "the first"}, {"case.zip", "the second"}},
         {},
         true,
         1,
         {"case.zip"},
         {{"Case.zip", "the first"}},
         1,
         " case.zip  not moved: the archive folder takes its name for that of Case.zip, moved "
         "there by this run\r\n"},
        {"a namesake of before in other letter case is replaced",
         Pass::Archives,
         {{"case.zip", "rebuilt"}},
         {{"CASE.ZIP", "of before"}},
         true,
         1,
         {},
         {{"", "rebuilt"}},
         1,
         " case.zip  Size: 7\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OnePassTerminal run;
        std::optional<CaseBlindFolder> blind;
        if (c.caseBlindArchive) {
            blind.emplace(run.settings.MovedPath);
            if (!blind->ready()) {
                std::printf("skipped \"%s\": %s\n", c.what, blind->reason().c_str());
                continue;
            }
        }
        for (const File& f : c.archived) run.Put(run.Moved(f.name), f.bytes, 30);
        bool made = true;
        for (std::size_t i = 0; i < c.decode.size() && made; ++i) {
            const File& f = c.decode[i];
            const std::string path = run.Decode(f.name);
            const bool twin =
                std::any_of(c.decode.begin(), c.decode.begin() + i,
                            [&](const File& e) { return EqualIgnoringAsciiCase(e.name, f.name); });
            if (!twin) {
                run.Put(path, f.bytes, 1);
            } else if (const auto why = WriteCaseTwin(path, f.bytes)) {
                std::printf("skipped \"%s\": %s\n", c.what, why->c_str());
                made = false;
            }
            if (f.readOnly) SetReadOnly(path, true);
        }
        if (!made) continue;
        ASSERT_EQ(VisibleEntries(run.settings.DecodePath).size(), c.decode.size());

        std::string firstMessages;
        for (int i = 0; i < c.runs; ++i) {
            run.clock.Set({1996, 5, 20 + i, 10, 30, 0});
            run.Once(c.pass);
            if (i == 0)
                for (const std::string& name : run.MailFiles())
                    firstMessages += ReadFile(run.Mail(name));
        }

        EXPECT_EQ(VisibleEntries(run.settings.DecodePath), c.decodeAfter);
        const Names archived = VisibleEntries(run.settings.MovedPath);
        ASSERT_EQ(archived.size(), c.archivedAfter.size())
            << Bytes(archived, run.settings.MovedPath);
        for (std::size_t i = 0; i < archived.size(); ++i) {
            const File& wanted = c.archivedAfter[i];
            if (*wanted.name) {
                EXPECT_EQ(archived[i], wanted.name);
            }
            EXPECT_EQ(ReadFile(run.Moved(archived[i])), wanted.bytes) << archived[i];
            EXPECT_EQ(IsReadOnly(run.Moved(archived[i])), wanted.readOnly) << archived[i];
        }
        EXPECT_EQ(run.MailFiles().size(), static_cast<std::size_t>(c.messages));
        if (*c.reportLine) {
            EXPECT_NE(firstMessages.find(c.reportLine), std::string::npos) << firstMessages;
        }
        EXPECT_TRUE(HiddenEntries(run.settings.DecodePath).empty());
        EXPECT_TRUE(HiddenEntries(run.settings.MovedPath).empty());
        // Whatever stays read-only is writable again, so that the folder can go.
        for (const std::string& path : FilesOf(run))
            if (IsReadOnly(path)) SetReadOnly(path, false);
    }
}

}  // namespace
}  // namespace tarvex::test
