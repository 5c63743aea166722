// SPDX-License-Identifier: GPL-3.0-or-later
// Paths of 260 characters and more, which a terminal's nested folders and long 7PLUS names
// reach, and which Windows refuses to calls given them in their plain form: the passes delete,
// move and convert there as anywhere.
#include <gtest/gtest.h>

#include "HousekeepingFixture.h"

namespace tarvex::test {
namespace {

class LongPathTest : public HousekeepingTest {
protected:
    LongPathTest() {
        // Folders of more than 200 characters, each name within the file systems' 255.
        DerivePaths(settings, dir / (std::string(120, 'T') + "/" + std::string(100, 'n')));
        settings.MovedPath = dir / (std::string(120, 'A') + "/" + std::string(100, 'r'));
        for (const std::string& folder :
             {settings.DecodePath, settings.OldPath, settings.MailPath, settings.MovedPath})
            MakeFolder(folder);
        settings.YourCall = "dl1abc";
    }
    static std::string LongName(const char* extension) { return std::string(60, 'L') + extension; }
};

TEST_F(LongPathTest, APartIsDeletedAnArchiveMovedAndAnInformationFileConverted) {
    Put(Decode(LongName(".7pl")), "part", 100);
    Put(Decode(LongName(".zip")), "archive", 0);
    Put(Decode(LongName(".inf")), "about it\r\n", 0);
    for (const char* extension : {".7pl", ".zip", ".inf"})
        ASSERT_GT(Decode(LongName(extension)).size(), 260u);
    ASSERT_GT(Moved(LongName(".zip")).size(), 260u);

    Pass(settings.SplitPattern, "90", &Housekeeping::ScanUndecodedFiles);
    Pass(settings.ArchPattern, "0", &Housekeeping::ScanArchives);
    settings.Info2Message = 1;
    Pass(settings.InfoPattern, "0", &Housekeeping::ScanInfoFiles);

    // Listed as the program lists them: the test's own helpers take paths in their plain form.
    EXPECT_TRUE(ListRegularFiles(settings.DecodePath).empty());
    EXPECT_EQ(hk.DeletedUndecoded, 1);
    EXPECT_EQ(ReadFile(Moved(LongName(".zip"))), "archive");
    EXPECT_EQ(hk.DeletedInfo, 1);
    std::string messages;
    const std::vector<std::string> mail = ListRegularFiles(settings.MailPath);
    EXPECT_EQ(mail.size(), 2u);
    for (const std::string& name : mail) messages += ReadFile(Mail(name));
    EXPECT_NE(messages.find(" " + LongName(".zip") + "  Size: 7\r\n"), std::string::npos)
        << messages;
    EXPECT_NE(messages.find("InfoFile:    " + LongName(".inf") + "\r\n\r\nabout it\r\n"),
              std::string::npos)
        << messages;
}

}  // namespace
}  // namespace tarvex::test
