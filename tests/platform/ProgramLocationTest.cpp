// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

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

// The system executes a path without a folder in the current folder, whatever PATH holds.
TEST_F(ProgramDirectoryTest, APathWithoutAFolderIsTheCurrentFoldersNeverOneOfPath) {
    fs::create_directories(dir / "other");
    fs::create_symlink(dir / "install/tarvex", dir / "other/tarvex");
    const char* old = std::getenv("PATH");
    const std::string saved = old ? old : "";
    ::setenv("PATH", (dir / "other").c_str(), 1);
    fs::current_path(dir / "terminal");
    const std::string found = ProgramDirectory("tarvex");
    ::setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(found, dir / "terminal");
}

// Sets an environment variable, or unsets it, until the end of the scope.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable() {
        if (saved_)
            ::setenv(name_, saved_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> saved_;
};

// The archives go to the downloads folder the desktop's XDG user folders name, as a file
// manager shows it.
TEST(DefaultArchiveFolder, IsTheUsersDownloadsFolder) {
    const struct {
        const char* userDirs;  // the text of user-dirs.dirs; null: there is none
        bool inXdgConfigHome;  // in $XDG_CONFIG_HOME rather than ~/.config
        const char* folder;    // below the home folder
    } cases[] = {
        {nullptr, false, "Downloads"},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOWNLOAD_DIR=\"$HOME/Heruntergeladen\"\n", false,
         "Heruntergeladen"},
        {"# a comment\nXDG_DOWNLOAD_DIR=\"$HOME/Dl/\"\n", true, "Dl"},
        {"XDG_DOWNLOAD_DIR=\"Files/In\"\n", false, "Files/In"},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", false, "Downloads"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.userDirs != nullptr ? c.userDirs : "(no file)");
        TempDir dir;
        const fs::path home(dir / "home");
        fs::create_directories(home);
        const fs::path config = c.inXdgConfigHome ? fs::path(dir / "config") : home / ".config";
        if (c.userDirs != nullptr) WriteFile(config / "user-dirs.dirs", c.userDirs);
        const ScopedVariable homeVariable("HOME", home.string());
        const ScopedVariable configVariable(
            "XDG_CONFIG_HOME",
            c.inXdgConfigHome ? std::optional<std::string>(config.string()) : std::nullopt);
        EXPECT_EQ(DefaultArchiveFolder(), (home / c.folder).string());
    }
    // A downloads folder given as an absolute path is taken as it is.
    TempDir dir;
    WriteFile(dir / "home/.config/user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"/srv/downloads\"\n");
    const ScopedVariable homeVariable("HOME", dir / "home");
    const ScopedVariable configVariable("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(DefaultArchiveFolder(), "/srv/downloads");
}

}  // namespace
}  // namespace tarvex::test
