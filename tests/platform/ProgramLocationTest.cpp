// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/ProgramLocation.h"
#include "support/TempDir.h"

namespace tarvex::test {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteFile;

// A program linked into a terminal directory must take that directory as its own.
class ProgramDirectoryTest : public ::testing::Test {
protected:
    ProgramDirectoryTest() {
        WriteFile(dir / "install/tarvex", "#!/bin/sh\n");
        fs::permissions(dir / "install/tarvex", fs::perms::owner_all);
        fs::create_directories(dir / "terminal");
        fs::create_symlink(dir / "install/tarvex", dir / "terminal/tarvex");
        oldCwd = fs::current_path();
    }
    ~ProgramDirectoryTest() override { fs::current_path(oldCwd); }

    TempDir dir;
    fs::path oldCwd;
};

TEST_F(ProgramDirectoryTest, KeepsTheLinksFolderAndMakesItAbsolute) {
    EXPECT_EQ(ProgramDirectory(dir / "terminal/tarvex"), dir / "terminal");
    EXPECT_EQ(ProgramDirectory(dir / "terminal/../terminal/./tarvex"), dir / "terminal");
    fs::current_path(dir / "terminal");
    EXPECT_EQ(ProgramDirectory("./tarvex"), dir / "terminal");
}

// "lnk/.." is the folder above lnk's target, as the system walks it: the program of the terminal
// there tends that terminal, never the one beside lnk.
TEST_F(ProgramDirectoryTest, ResolvesTheFolderAsTheSystemDoes) {
    fs::create_directories(dir / "disk/a/b");
    fs::create_directories(dir / "disk/a/term");
    fs::create_symlink(dir / "install/tarvex", dir / "disk/a/term/tarvex");
    fs::create_directories(dir / "term");
    fs::create_symlink(dir / "install/tarvex", dir / "term/tarvex");
    fs::create_symlink(dir / "disk/a/b", dir / "lnk");
    EXPECT_EQ(ProgramDirectory(dir / "lnk/../term/tarvex"), dir / "disk/a/term");
}

TEST_F(ProgramDirectoryTest, FindsABareNameInPath) {
    const char* old = std::getenv("PATH");
    const std::string saved = old ? old : "";
    ::setenv("PATH", (dir / "nowhere:" + dir / "terminal").c_str(), 1);
    const std::string found = ProgramDirectory("tarvex");
    ::setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(found, dir / "terminal");
}

}  // namespace
}  // namespace tarvex::test
