// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' module takes everything below the windows from the program that loads it: a
// state this program sets in its core is the state the module's run works with.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/FileSystem.h"
#include "support/SettingsFile.h"
#include "support/TempDir.h"

namespace tarvex::test {
namespace {

// The number in the name of the hidden temporary that a new file of this program's core gets
// first, made and dropped again.
unsigned NextTemporaryNumber(const std::string& folder) {
    const NewFile probe(JoinPath(folder, "probe"));
    EXPECT_TRUE(probe.status()) << probe.status().ToString();
    for (const std::string& name : FolderEntries(folder))
        if (name.starts_with(".probe.tarvex-"))
            return static_cast<unsigned>(std::stoul(name.substr(name.rfind('-') + 1)));
    ADD_FAILURE() << "no temporary in " << folder;
    return 0;
}

TEST(ModuleCore, TheModulesRunCountsItsTemporariesWithTheProgramsCounter) {
    const TempDir dir;
    for (const char* folder : {"7decode", "7plusold", "mail/receive", "archive"})
        MakeFolder(dir / folder);
    // Run mode 3: the window opens minimized and the run ends after the start-up run, which
    // turns the information file into a message.
    WriteFile(dir / "Tarvex.ini",
              SettingsFileText({.runMode = 3, .info2Message = 1}, dir / "archive"));
    WriteFile(dir / "7decode/a.inf", "information\r\n");

    const unsigned before = NextTemporaryNumber(dir.path());
    void* module = ::dlopen(TARVEX_GUI_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << ::dlerror();
    using Entry = int (*)(const char*, bool, bool, char**);
    const auto run = reinterpret_cast<Entry>(::dlsym(module, "TarvexRunWithWindows"));
    ASSERT_NE(run, nullptr) << ::dlerror();

    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    char name[] = "tarvex";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(run(dir.path().c_str(), false, false, argv), 0);

    EXPECT_EQ(FolderEntries(dir / "7decode"), std::vector<std::string>{});
    EXPECT_EQ(FolderEntries(dir / "mail/receive").size(), 1u);
    // The message's temporary took its number from this program's core: a module with a core
    // of its own would have counted from 1 again, and this program's next number would follow
    // its last one.
    EXPECT_GE(NextTemporaryNumber(dir.path()), before + 2);
}

}  // namespace
}  // namespace tarvex::test
