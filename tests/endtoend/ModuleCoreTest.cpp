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

TEST(ModuleCore, TheModulesRunGoesThroughTheFileStepHookTheProgramSet) {
    const TempDir dir;
    for (const char* folder : {"7decode", "7plusold", "mail/receive", "archive"})
        MakeFolder(dir / folder);
    // Run mode 3: the window opens minimized and the run ends after the start-up run, which
    // turns the information file into a message.
    WriteFile(dir / "Tarvex.ini",
              SettingsFileText({.runMode = 3, .info2Message = 1}, dir / "archive"));
    WriteFile(dir / "7decode/a.inf", "information\r\n");

    int written = 0;
    SetFileStepHook([&](FileStep step, const std::string&) {
        if (step == FileStep::Written) ++written;
        return 0;
    });
    void* module = ::dlopen(TARVEX_GUI_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << ::dlerror();
    using Entry = int (*)(const char*, bool, bool, char**);
    const auto run = reinterpret_cast<Entry>(::dlsym(module, "TarvexRunWithWindows"));
    ASSERT_NE(run, nullptr) << ::dlerror();

    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    char name[] = "tarvex";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(run(dir.path().c_str(), false, false, argv), 0);
    SetFileStepHook(nullptr);

    EXPECT_EQ(FolderEntries(dir / "7decode"), std::vector<std::string>{});
    EXPECT_EQ(FolderEntries(dir / "mail/receive").size(), 1u);
    // The message was written through this program's core, which holds the hook.
    EXPECT_GE(written, 1);
}

}  // namespace
}  // namespace tarvex::test
