// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' module takes everything below the windows from the program that loads it: a
// state this program sets in its core is the state the module's run works with. On Windows the
// module takes the core from the program named tarvex.exe, as this test program is named there.
#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/FileSystem.h"
#include "support/SettingsFile.h"
#include "support/TempDir.h"

namespace tarvex::test {
namespace {

using Entry = int (*)(const char*, bool, bool, char**);

// The module's entry point, or null with the loader's reason in `error`. Qt's own platform
// without a display: offscreen on Linux, minimal in the Windows build of Qt.
Entry LoadModule(std::string& error) {
#ifdef _WIN32
    ::_putenv_s("QT_QPA_PLATFORM", "minimal");
    // The build tree's Unix path lies on Wine's Z: drive; Qt's libraries are on the PATH.
    std::string file = TARVEX_GUI_MODULE;
    for (char& c : file)
        if (c == '/') c = '\\';
    if (file.front() == '\\') file = "Z:" + file;
    HMODULE module = ::LoadLibraryA(file.c_str());
    if (module == nullptr) {
        error = file + ": Windows error " + std::to_string(::GetLastError());
        return nullptr;
    }
    const auto entry = reinterpret_cast<Entry>(
        reinterpret_cast<void*>(::GetProcAddress(module, "TarvexRunWithWindows")));
    if (entry == nullptr) error = "TarvexRunWithWindows is missing";
    return entry;
#else
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    void* module = ::dlopen(TARVEX_GUI_MODULE, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        error = ::dlerror();
        return nullptr;
    }
    const auto entry = reinterpret_cast<Entry>(::dlsym(module, "TarvexRunWithWindows"));
    if (entry == nullptr) error = ::dlerror();
    return entry;
#endif
}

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
    std::string error;
    const Entry run = LoadModule(error);
    ASSERT_NE(run, nullptr) << error;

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
